#pragma once

#include "framework/json/JsonField.h"

namespace Framework {

// The sound, music and vibration switches, saved under "SettingState". Device-local: not
// part of the cloud archive.
struct SettingState {
  // Background and ambient music on.
  bool m_MusicState = true;
  // Sound effects on.
  bool m_SoundState = true;
  // Haptic feedback on.
  bool m_VibrateState = true;

  MEOWT_RECORD(SettingState, MEOWT_FIELD(m_MusicState), MEOWT_FIELD(m_SoundState), MEOWT_FIELD(m_VibrateState));
};

}  // namespace Framework
