#include "sdk/native/LocalHapticsService.h"

#include <string>

#include "sdk/SdkLog.h"

namespace sdk {

void LocalHapticsService::Pulse(HapticTypes type) { SdkLog::Info("Haptic pulse " + std::to_string(static_cast<int>(type))); }

namespace {
IHapticsService*& CurrentPtr() {
  static IHapticsService* current = nullptr;
  return current;
}
}  // namespace

IHapticsService& IHapticsService::Current() {
  static LocalHapticsService local;
  return CurrentPtr() != nullptr ? *CurrentPtr() : local;
}

void IHapticsService::SetCurrent(IHapticsService* service) { CurrentPtr() = service; }

}  // namespace sdk
