#pragma once

#include <functional>
#include <string_view>

namespace sdk {

// Severity of a platform SDK log line.
enum class TapLogLevel { Info, Warning, Error };

// Where the platform SDK layer writes its log lines: the engine's log until the app sets
// a hook of its own (the game's logger). Set on the main thread at start-up; the hook may
// be called from any thread the platform completes work on.
class TapLog {
public:
  using Hook = std::function<void(TapLogLevel, std::string_view)>;

  // Sends every later line to `hook` (an empty hook restores the engine's log).
  static void SetHook(Hook hook);
  // Writes one information line.
  static void Info(std::string_view text) { Write(TapLogLevel::Info, text); }
  // Writes one warning line.
  static void Warning(std::string_view text) { Write(TapLogLevel::Warning, text); }
  // Writes one error line.
  static void Error(std::string_view text) { Write(TapLogLevel::Error, text); }
  // Writes one line of `level`.
  static void Write(TapLogLevel level, std::string_view text);
};

}  // namespace sdk
