#pragma once

#include <string>

namespace sdk {

// What kind of fault a platform task ended with: the platform's own error (code and
// message), the player cancelling an interactive step, or anything else (a wiring fault,
// a broken local store).
enum class TapErrorKind { Platform, Cancelled, Other };

// The fault a platform task failed with. Callers tell the kinds apart the way the game
// needs: a cancelled login, a platform error to swallow, any other error to pass on.
struct TapError {
  TapErrorKind kind = TapErrorKind::Other;
  int code = 0;
  std::string message;

  // A platform error with its integer code and message.
  static TapError Platform(int code, std::string message) { return {TapErrorKind::Platform, code, std::move(message)}; }
  // The player cancelled the interactive step.
  static TapError Cancelled(std::string message = "cancelled") { return {TapErrorKind::Cancelled, 0, std::move(message)}; }
  // Any other fault.
  static TapError Other(std::string message) { return {TapErrorKind::Other, 0, std::move(message)}; }

  // The full text of the fault, as a log line shows it: "[code] message" for a platform
  // error, the message otherwise.
  std::string ToString() const {
    if (kind == TapErrorKind::Platform) return "[" + std::to_string(code) + "] " + message;
    if (kind == TapErrorKind::Cancelled) return "cancelled: " + message;
    return message;
  }
};

}  // namespace sdk
