#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Severity of an engine log entry.
enum class LogLevel { Info, Warning, Error };

// The engine's log: every entry goes to stderr and, once OpenFile() has run, to a rotating
// file in the data folder. Sinks added by tests see each entry as it is written.
// Entries often carry outside text (stored records, server answers, configured URLs), so
// every entry is made safe here, once for every caller: control characters are escaped so
// one entry is always one line, and an entry longer than MaxEntryBytes loses its middle.
// Thread-safe: entries from worker threads are serialised.
class Log {
public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  // Writes one information entry.
  static void Info(std::string_view text);
  // Writes one warning entry.
  static void Warning(std::string_view text);
  // Writes one error entry.
  static void Error(std::string_view text);
  // Writes one entry of the given level.
  static void Write(LogLevel level, std::string_view text);

  // Starts mirroring entries to `path`; the previous file is kept as `path`.1 once it
  // grows past `maxBytes` (checked when opening and while writing).
  static bool OpenFile(const std::string& path, std::size_t maxBytes = 2 * 1024 * 1024);
  // Stops writing to the file.
  static void CloseFile();
  // Turns the stderr copy on or off (tests turn it off to keep their output short).
  static void SetStderrEnabled(bool enabled);

  // Adds a sink that receives every later entry; returns its id for RemoveSink.
  static int AddSink(Sink sink);
  // Removes a sink added by AddSink.
  static void RemoveSink(int id);

  // The prefix written before an entry of `level` in the file and on stderr.
  static std::string_view Prefix(LogLevel level);

  // The longest entry text written, in bytes, not counting the cut marker.
  static constexpr std::size_t MaxEntryBytes = 2048;
  // `text` as it is written (and handed to sinks): C0 controls, DEL, C1 controls, the line
  // and paragraph separators and bytes that are not UTF-8 become visible escapes (\n, \t,
  // \r, \xNN, \uNNNN); other text, Chinese included, stays as it is. A text longer than
  // `maxBytes` keeps its first three quarters and its last quarter of that, cut between
  // characters around " …[cut, N bytes in all]… ", N being the original length.
  static std::string SafeText(std::string_view text, std::size_t maxBytes = MaxEntryBytes);
};

// Collects the entries written while it is alive; used by tests to assert on log lines.
class LogCapture {
public:
  struct Entry {
    LogLevel level;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Entries written so far, oldest first.
  const std::vector<Entry>& Entries() const { return m_Entries; }
  // Whether some entry of `level` equals `text` exactly.
  bool Has(LogLevel level, std::string_view text) const;
  // Whether some entry contains `part`.
  bool Contains(std::string_view part) const;
  // Forgets the entries collected so far.
  void Clear() { m_Entries.clear(); }

private:
  int m_Id;
  std::vector<Entry> m_Entries;
};

}  // namespace engine
