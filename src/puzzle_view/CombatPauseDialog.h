#pragma once

#include "engine/core/Object.h"
#include "framework/ui/UIBase.h"
#include "widgets/ButtonTouchEffect.h"

namespace meowt {

// The pause dialog: music and sound switches, quit (leaves the level) and continue (back to play).
class CombatPauseDialog : public Framework::UIBase {
public:
  // The back key presses the continue button.
  engine::Button* GetBackButton() const override { return m_BtnContinue ? m_BtnContinue->GetButton() : nullptr; }
  void OnShow(const Framework::UIParams& param) override;
  void RefreshSwitches();
  void OnMusicBtn();
  void OnSoundBtn();
  void OnQuitBtn();
  void OnContinueBtn();

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "CombatPauseDialog"; }

  engine::Ref<ButtonTouchEffect> m_BtnMusic;
  engine::Ref<engine::GameObject> m_CtnMusicOn;
  engine::Ref<engine::GameObject> m_CtnMusicOff;
  engine::Ref<ButtonTouchEffect> m_BtnSound;
  engine::Ref<engine::GameObject> m_CtnSoundOn;
  engine::Ref<engine::GameObject> m_CtnSoundOff;
  engine::Ref<ButtonTouchEffect> m_BtnQuit;
  engine::Ref<ButtonTouchEffect> m_BtnContinue;
};

}  // namespace meowt
