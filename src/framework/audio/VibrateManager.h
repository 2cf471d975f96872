#pragma once

#include "framework/core/Singleton.h"
#include "sdk/native/HapticTypes.h"

namespace Framework {

// Sends haptic pulses through the device's haptics service when vibration is switched on.
class VibrateManager : public Singleton<VibrateManager> {
public:
  // Prepares the haptics service.
  void Init();
  // A pulse of `hapticTypes` when SettingModule's vibration switch is on.
  void VibrateByType(sdk::HapticTypes hapticTypes);
  // The light tap of a pressed button.
  void CommonBtnVibrate() { VibrateByType(sdk::HapticTypes::LightImpact); }
  // The medium tap of a cat bumping into another.
  void HitVibrate() { VibrateByType(sdk::HapticTypes::MediumImpact); }

private:
  friend class Singleton<VibrateManager>;
  VibrateManager() = default;
};

}  // namespace Framework
