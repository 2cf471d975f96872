#pragma once

#include <functional>
#include <string_view>

namespace meowt {

// Severity of a puzzle-core log entry.
enum class CombatLogLevel { Info, Warning, Error };

// The puzzle core's log hook. The core knows no engine, so the game points the hook at its own
// log at start-up; until then (and in tools and tests) entries go to stderr. Main thread only.
class CombatLog {
public:
  using Sink = std::function<void(CombatLogLevel, std::string_view)>;

  // Routes every later entry to `sink`; an empty sink restores the stderr default.
  static void SetSink(Sink sink);
  // Writes one information entry.
  static void Info(std::string_view text);
  // Writes one warning entry.
  static void Warning(std::string_view text);
  // Writes one error entry.
  static void Error(std::string_view text);
  // Writes one entry of the given level.
  static void Write(CombatLogLevel level, std::string_view text);
};

}  // namespace meowt
