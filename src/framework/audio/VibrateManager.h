#pragma once

#include <functional>

#include "framework/audio/HapticTypes.h"
#include "framework/core/Singleton.h"

namespace Framework {

// Sends haptic pulses to the device when vibration is switched on. The device's haptics
// service sits in sdk/, above the framework, so app/ hands the manager its two calls
// (SetHaptics); until then pulses go nowhere.
class VibrateManager : public Singleton<VibrateManager> {
public:
  // Where pulses go: `prepare` runs at Init, `pulse` for every pulse; empty functions drop them.
  // Set by app/ at start-up and by tests; takes effect for the next call.
  void SetHaptics(std::function<void()> prepare, std::function<void(HapticTypes)> pulse);
  // Prepares the haptics service.
  void Init();
  // A pulse of `hapticTypes` when SettingModule's vibration switch is on.
  void VibrateByType(HapticTypes hapticTypes);
  // The light tap of a pressed button.
  void CommonBtnVibrate() { VibrateByType(HapticTypes::LightImpact); }
  // The medium tap of a cat bumping into another.
  void HitVibrate() { VibrateByType(HapticTypes::MediumImpact); }

private:
  friend class Singleton<VibrateManager>;
  VibrateManager() = default;
  std::function<void()> m_Prepare;
  std::function<void(HapticTypes)> m_Pulse;
};

}  // namespace Framework
