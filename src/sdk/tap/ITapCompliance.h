#pragma once

#include <functional>
#include <string>

namespace sdk {

// The compliance (anti-addiction) results the platform reports.
struct TapComplianceCode {
  // The player may play.
  static constexpr int kPassed = 500;
  // The player left the compliance flow.
  static constexpr int kExited = 1000;
  // The player chose to switch account.
  static constexpr int kSwitchAccount = 1001;
  // Real-name verification was abandoned.
  static constexpr int kRealNameStop = 9002;
  // The player is below the age limit.
  static constexpr int kAgeLimit = 1100;
  // The client is invalid or the network failed.
  static constexpr int kInvalidClientOrNetworkError = 1200;
  // Play is not allowed in this period.
  static constexpr int kPeriodRestrict = 1030;
  // The play-time limit is reached.
  static constexpr int kDurationLimit = 1050;
};

// The platform's compliance module.
class ITapCompliance {
public:
  using Callback = std::function<void(int code, const std::string& errorMsg)>;

  virtual ~ITapCompliance() = default;
  // Registers the handler that every later compliance result reaches, on the main thread
  // (an empty callback unregisters).
  virtual void SetComplianceCallback(Callback callback) = 0;
  // Starts the compliance check for the account with union id `userIdentifier`; the result
  // arrives later through the callback.
  virtual void StartCompliance(const std::string& userIdentifier) = 0;
};

}  // namespace sdk
