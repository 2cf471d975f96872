#pragma once

#include "sdk/tap/TapTypes.h"

namespace sdk {

// Starting the platform SDK. Init must come before every other platform call; a module
// called earlier fails its task or ignores the call, with a log line.
class ITapCore {
public:
  virtual ~ITapCore() = default;
  // Starts the SDK with the core options, then the compliance and achievement modules.
  virtual void Init(const TapSdkOptions& options, const TapComplianceOptions& compliance, const TapAchievementOptions& achievement) = 0;
  // Whether Init has run.
  virtual bool IsInitialized() const = 0;
};

}  // namespace sdk
