/*
 * Keeps the switches in one cached record shared by the getters and setters. Each switch setter
 * changes its field in a copy, and the whole record is then cached and written at once.
 */
#include "framework/data/SettingModule.h"

#include "framework/data/GameDefine.h"
#include "framework/data/SavedRecord.h"

namespace Framework {
namespace {

// Built on the first call, so use does not depend on the initialisation order of statics.
SavedRecord<SettingState>& Record() {
  static SavedRecord<SettingState> record(GameDefine::SettingState, &SettingModule::GetDefaultSettingState);
  return record;
}

SettingModule::MusicStateHandler& MusicHandler() {
  static SettingModule::MusicStateHandler handler;
  return handler;
}

}  // namespace

const SettingState& SettingModule::GetSettingState() { return Record().Get(); }
void SettingModule::SetSettingState(SettingState value) { Record().Set(std::move(value)); }
SettingState SettingModule::GetDefaultSettingState() { return SettingState{true, true, true}; }
void SettingModule::UpdateData(const std::function<void(SettingState&)>& updateAction) { Record().Update(updateAction); }

void SettingModule::SetMusicState(bool value) {
  UpdateData([value](SettingState& state) { state.m_MusicState = value; });
  // Runs after the update, so a handler that reads MusicState() sees the new value. It is called
  // even when the value did not change.
  if (MusicHandler()) MusicHandler()(value);
}

void SettingModule::SetSoundState(bool value) {
  UpdateData([value](SettingState& state) { state.m_SoundState = value; });
}

void SettingModule::SetVibrateState(bool value) {
  UpdateData([value](SettingState& state) { state.m_VibrateState = value; });
}

void SettingModule::SetMusicStateHandler(MusicStateHandler handler) { MusicHandler() = std::move(handler); }
void SettingModule::ForgetCacheForTests() { Record().ForgetCache(); }

}  // namespace Framework
