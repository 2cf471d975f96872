#include "sdk/native/LocalHapticsService.h"

#include <string>

#include "framework/log/LogManager.h"

namespace sdk {

void LocalHapticsService::Pulse(HapticTypes type) {
  Framework::LogManager::Log("Haptic pulse " + std::to_string(static_cast<int>(type)));
}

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
