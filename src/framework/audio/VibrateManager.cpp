#include "framework/audio/VibrateManager.h"

#include "framework/data/SettingModule.h"
#include "sdk/native/IHapticsService.h"

namespace Framework {

void VibrateManager::Init() { sdk::IHapticsService::Current().Init(); }

void VibrateManager::VibrateByType(sdk::HapticTypes hapticTypes) {
  if (SettingModule::VibrateState()) sdk::IHapticsService::Current().Pulse(hapticTypes);
}

}  // namespace Framework
