/*
 * Turns each log message into one escaped, length-limited line and sends it to stderr, a rotating
 * file and the registered sinks. Info, Warning and Error all go through Write, which cleans the
 * text with SafeText before taking the lock and then serves the outputs in turn. One process-wide
 * LogState holds the file, its byte count and the sinks, and its mutex guards all of them.
 * LogCapture is a sink that stores entries for its own lifetime.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>

#include <fmt/format.h>
#include <utf8.h>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::FILE* file = nullptr;
  std::string path;
  std::size_t maxBytes = 0;
  // Size of the current file as counted here, so a write need not ask the file system.
  std::size_t written = 0;
  bool stderrEnabled = true;
  // Only ever increases, so the id of a removed sink is not handed to a later one.
  int nextSinkId = 1;
  std::map<int, Log::Sink> sinks;
};

LogState& State() {
  static LogState* state = new LogState();  // never destroyed: logging may run during exit
  return *state;
}

std::string Timestamp() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  // Taken from the same `now` as the seconds so the two agree; an epoch count of 1234567 ms gives
  // .567.
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                tm.tm_sec, static_cast<int>(ms));
  return buf;
}

// The caller must hold the mutex. The file is closed before it is renamed, and a fresh one opens
// under the old path. If that open fails, `file` is null and Write skips the file from then on.
void RotateIfNeeded(LogState& s) {
  if (s.file == nullptr || s.written < s.maxBytes) return;
  std::fclose(s.file);
  std::error_code ec;
  std::filesystem::rename(s.path, s.path + ".1", ec);
  s.file = std::fopen(s.path.c_str(), "w");
  s.written = 0;
}

// The escape for code point `cp`, or empty when it is written as it is.
std::string EscapeOf(std::uint32_t cp) {
  switch (cp) {
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    default: break;
  }
  if (cp < 0x20 || cp == 0x7f) return fmt::format("\\x{:02x}", cp);
  // C1 controls (a terminal takes U+009B as an escape sequence) and the Unicode line breaks.
  if ((cp >= 0x80 && cp <= 0x9f) || cp == 0x2028 || cp == 0x2029) return fmt::format("\\u{:04x}", cp);
  return {};
}

// Calls `f` with each character of `text` as it is written: the character's own bytes, or
// its escape, or the escape of one byte that starts no valid UTF-8 sequence.
template <typename F>
void ForEachPiece(std::string_view text, F&& f) {
  const char* it = text.data();
  const char* const end = text.data() + text.size();
  while (it != end) {
    // Everything before `bad` is valid UTF-8, which the unchecked decoder below relies on; it also
    // moves `it` past the character.
    const char* const bad = utf8::find_invalid(it, end);
    while (it != bad) {
      const char* const start = it;
      const std::string escape = EscapeOf(utf8::unchecked::next(it));
      f(escape.empty() ? std::string_view(start, static_cast<std::size_t>(it - start)) : std::string_view(escape));
    }
    if (it == end) break;
    // Only one byte is consumed before the scan resumes, so a character cut after two bytes, E4
    // B8, becomes \xe4\xb8. The view points into a temporary string, so `f` must use it before
    // returning.
    f(std::string_view(fmt::format("\\x{:02x}", static_cast<unsigned char>(*it))));
    ++it;
  }
}

}  // namespace

std::string Log::SafeText(std::string_view text, std::size_t maxBytes) {
  std::string all;
  all.reserve(text.size());
  ForEachPiece(text, [&](std::string_view piece) { all += piece; });
  if (all.size() <= maxBytes) return all;
  // Keep the start and the end: a long value usually sits in the middle of an entry, and
  // what follows it (a path, a reason) matters as much as what precedes it.
  const std::size_t headBudget = maxBytes - maxBytes / 4;
  // With 3000 escaped bytes and a limit of 2048, the head gets at most 1536 bytes and the tail
  // starts at the first piece at or after offset 2488, so it holds at most 512.
  const std::size_t tailFrom = all.size() - maxBytes / 4;
  std::size_t headEnd = 0, tailStart = all.size(), pos = 0;
  bool inHead = true;
  // The second pass yields the same pieces, so `pos` is an offset into `all` and both cuts fall
  // between pieces, never inside a character or an escape.
  ForEachPiece(text, [&](std::string_view piece) {
    if (inHead && pos + piece.size() <= headBudget)
      headEnd = pos + piece.size();
    else
      inHead = false;
    if (pos >= tailFrom && tailStart == all.size()) tailStart = pos;
    pos += piece.size();
  });
  return all.substr(0, headEnd) + fmt::format(" …[cut, {} bytes in all]… ", text.size()) + all.substr(tailStart);
}

std::string_view Log::Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "[INFO]";
    case LogLevel::Warning: return "[WARN]";
    case LogLevel::Error: return "[ERROR]";
  }
  return "[INFO]";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view raw) {
  const std::string text = SafeText(raw);
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.stderrEnabled || s.file != nullptr) {
    // The time is read under the lock, so entries are stamped in the order they are written.
    const std::string line = Timestamp() + " " + std::string(Prefix(level)) + " " + text + "\n";
    if (s.stderrEnabled) std::fwrite(line.data(), 1, line.size(), stderr);
    if (s.file != nullptr) {
      std::fwrite(line.data(), 1, line.size(), s.file);
      // Flushing each entry hands it to the system at once, so it is not lost in the buffer if the
      // process crashes.
      std::fflush(s.file);
      s.written += line.size();
      RotateIfNeeded(s);
    }
  }
  // Sinks run with the mutex held, and they get the text without time or prefix. A sink must not
  // log or add or remove sinks, because the mutex is not recursive.
  for (auto& [id, sink] : s.sinks) sink(level, text);
}

bool Log::OpenFile(const std::string& path, std::size_t maxBytes) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file != nullptr) std::fclose(s.file);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  s.path = path;
  s.maxBytes = maxBytes;
  // Append mode keeps earlier content, so its size counts towards the limit; a file already at
  // `maxBytes` is rotated before the first entry.
  s.written = std::filesystem::exists(path, ec) ? static_cast<std::size_t>(std::filesystem::file_size(path, ec)) : 0;
  s.file = std::fopen(path.c_str(), "a");
  RotateIfNeeded(s);
  return s.file != nullptr;
}

void Log::CloseFile() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file != nullptr) std::fclose(s.file);
  // Write and OpenFile take a non-null pointer as an open file, so it must be reset after closing.
  s.file = nullptr;
}

void Log::SetStderrEnabled(bool enabled) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.stderrEnabled = enabled;
}

int Log::AddSink(Sink sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  const int id = s.nextSinkId++;
  s.sinks.emplace(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.sinks.erase(id);
}

LogCapture::LogCapture() {
  m_Id = Log::AddSink([this](LogLevel level, std::string_view text) { m_Entries.push_back({level, std::string(text)}); });
}

// RemoveSink waits for the mutex, so no entry is still being added when the members are destroyed.
LogCapture::~LogCapture() { Log::RemoveSink(m_Id); }

bool LogCapture::Has(LogLevel level, std::string_view text) const {
  for (const Entry& e : m_Entries)
    if (e.level == level && e.text == text) return true;
  return false;
}

bool LogCapture::Contains(std::string_view part) const {
  for (const Entry& e : m_Entries)
    if (e.text.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace engine
