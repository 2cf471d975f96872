#pragma once

#include <memory>

#include "sdk/native/HapticTypes.h"

namespace sdk {

// The device's haptics: the desktop build uses a local stand-in, an Android build a JNI
// bridge to the vibrator; tests use a fake that records pulses.
class IHapticsService {
public:
  virtual ~IHapticsService() = default;
  // Prepares the service (a no-op where the platform needs no set-up).
  virtual void Init() = 0;
  // Produces one pulse of `type`.
  virtual void Pulse(HapticTypes type) = 0;

  // The service in use (the local one unless another was set).
  static IHapticsService& Current();
  // Makes `service` current (not owned; null restores the local one).
  static void SetCurrent(IHapticsService* service);
};

}  // namespace sdk
