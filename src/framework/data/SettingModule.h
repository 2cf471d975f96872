#pragma once

#include <functional>

#include "framework/data/SettingState.h"

namespace Framework {

// The saved settings switches (static). The settings and pause dialogs flip them; the audio
// and haptics manager reads them before every play or vibration. Changes are written at once
// and never mark the cloud archive dirty.
class SettingModule {
public:
  // What to do when music is switched on (true) or off (false); the audio manager installs
  // it to resume or pause the background and ambient tracks.
  using MusicStateHandler = std::function<void(bool)>;

  // The cached record, loaded on first use (the default when the store has none).
  static const SettingState& GetSettingState();
  // Caches `value` and stores it under "SettingState".
  static void SetSettingState(SettingState value);
  // A new record with all three switches on.
  static SettingState GetDefaultSettingState();
  // Gets the record, lets `updateAction` (when given) change it and sets it back.
  static void UpdateData(const std::function<void(SettingState&)>& updateAction);

  // Whether music is on.
  static bool MusicState() { return GetSettingState().m_MusicState; }
  // Switches music and then tells the music handler (if any).
  static void SetMusicState(bool value);
  // Whether sound effects are on.
  static bool SoundState() { return GetSettingState().m_SoundState; }
  // Switches sound effects (effects already playing go on).
  static void SetSoundState(bool value);
  // Whether vibration is on.
  static bool VibrateState() { return GetSettingState().m_VibrateState; }
  // Switches vibration.
  static void SetVibrateState(bool value);

  // Installs the music handler (null removes it).
  static void SetMusicStateHandler(MusicStateHandler handler);
  // Forgets the cached record (tests).
  static void ForgetCacheForTests();
};

}  // namespace Framework
