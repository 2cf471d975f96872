#pragma once

#include <functional>
#include <string_view>

namespace sdk {

// Severity of a native-service log line.
enum class NativeLogLevel { Info, Warning, Error };

// Where the native services (gallery, share, addresses) write their log lines: the engine's
// log until the app sets a hook of its own (the game's logger). Set on the main thread at
// start-up.
class NativeLog {
public:
  using Hook = std::function<void(NativeLogLevel, std::string_view)>;

  // Sends every later line to `hook` (an empty hook restores the engine's log).
  static void SetHook(Hook hook);
  // Writes one information line.
  static void Info(std::string_view text) { Write(NativeLogLevel::Info, text); }
  // Writes one warning line.
  static void Warning(std::string_view text) { Write(NativeLogLevel::Warning, text); }
  // Writes one error line.
  static void Error(std::string_view text) { Write(NativeLogLevel::Error, text); }
  // Writes one line of `level`.
  static void Write(NativeLogLevel level, std::string_view text);
};

}  // namespace sdk
