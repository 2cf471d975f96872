/*
 * Offers the music and sound switches and the two ways out of a pause. OnShow binds the buttons
 * and draws the switches from SettingModule, which holds the state; a switch press writes the new
 * value there and then redraws, so the dialog keeps no copy of its own. Both ways out close the
 * dialog first and then act on the level.
 */
#include "puzzle_view/CombatPauseDialog.h"

#include "engine/assets/FieldBinder.h"
#include "engine/core/GameObject.h"
#include "framework/data/SettingModule.h"
#include "puzzle/CombatManager.h"

namespace meowt {

void CombatPauseDialog::BindFields(engine::FieldBinder& b) {
  UIBase::BindFields(b);
  b.Field("m_BtnMusic", m_BtnMusic);
  b.Field("m_CtnMusicOn", m_CtnMusicOn);
  b.Field("m_CtnMusicOff", m_CtnMusicOff);
  b.Field("m_BtnSound", m_BtnSound);
  b.Field("m_CtnSoundOn", m_CtnSoundOn);
  b.Field("m_CtnSoundOff", m_CtnSoundOff);
  b.Field("m_BtnQuit", m_BtnQuit);
  b.Field("m_BtnContinue", m_BtnContinue);
}

void CombatPauseDialog::OnShow(const Framework::UIParams& param) {
  UIBase::OnShow(param);
  BindClick(m_BtnMusic, this, &CombatPauseDialog::OnMusicBtn);
  BindClick(m_BtnSound, this, &CombatPauseDialog::OnSoundBtn);
  BindClick(m_BtnQuit, this, &CombatPauseDialog::OnQuitBtn);
  BindClick(m_BtnContinue, this, &CombatPauseDialog::OnContinueBtn);
  RefreshSwitches();
}

// Each setting has an on node and an off node that get opposite values: with music off,
// m_CtnMusicOff is active and m_CtnMusicOn is not.
void CombatPauseDialog::RefreshSwitches() {
  const bool music = Framework::SettingModule::MusicState();
  const bool sound = Framework::SettingModule::SoundState();
  if (m_CtnMusicOn) m_CtnMusicOn->SetActive(music);
  if (m_CtnMusicOff) m_CtnMusicOff->SetActive(!music);
  if (m_CtnSoundOn) m_CtnSoundOn->SetActive(sound);
  if (m_CtnSoundOff) m_CtnSoundOff->SetActive(!sound);
}

void CombatPauseDialog::OnMusicBtn() {
  Framework::SettingModule::SetMusicState(!Framework::SettingModule::MusicState());
  RefreshSwitches();
}

void CombatPauseDialog::OnSoundBtn() {
  Framework::SettingModule::SetSoundState(!Framework::SettingModule::SoundState());
  RefreshSwitches();
}

void CombatPauseDialog::OnQuitBtn() {
  CloseSelfUI();
  CombatManager::LeaveLevel();
}

void CombatPauseDialog::OnContinueBtn() {
  CloseSelfUI();
  // Play goes on once the state is back to None; without a level controller there is nothing to
  // resume.
  if (CombatLogicalController* logical = CombatManager::Instance().GetLogical()) logical->m_GameStateEnum = CombatGameStateEnum::None;
}

}  // namespace meowt
