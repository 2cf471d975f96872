#pragma once

#include <functional>
#include <string_view>

namespace sdk {

// Severity of an SDK log entry.
enum class SdkLogLevel { Info, Warning, Error };

// The one log hook of sdk/ (the platform SDK, ads and the native services). The SDKs sit
// below the game's framework and know only the engine, so app/ points the hook at the game's
// log at start-up; until then (and in tools and tests) entries go to the engine's log. Set it on the main
// thread; entries may come from any thread the platform completes work on.
class SdkLog {
public:
  using Sink = std::function<void(SdkLogLevel, std::string_view)>;

  // Routes every later entry to `sink`; an empty sink restores the stderr default.
  static void SetSink(Sink sink);
  // Writes one information entry.
  static void Info(std::string_view text);
  // Writes one warning entry.
  static void Warning(std::string_view text);
  // Writes one error entry.
  static void Error(std::string_view text);
  // Writes one entry of the given level.
  static void Write(SdkLogLevel level, std::string_view text);
};

}  // namespace sdk
