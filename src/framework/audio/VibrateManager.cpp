/*
 * Passes pulses to the stored functions, reading the vibration switch at each pulse; empty
 * functions are tested first because calling an empty std::function throws.
 */
#include "framework/audio/VibrateManager.h"

#include <utility>

#include "framework/data/SettingModule.h"

namespace Framework {

void VibrateManager::SetHaptics(std::function<void()> prepare, std::function<void(HapticTypes)> pulse) {
  m_Prepare = std::move(prepare);
  m_Pulse = std::move(pulse);
}

void VibrateManager::Init() {
  if (m_Prepare) m_Prepare();
}

void VibrateManager::VibrateByType(HapticTypes hapticTypes) {
  if (SettingModule::VibrateState() && m_Pulse) m_Pulse(hapticTypes);
}

}  // namespace Framework
