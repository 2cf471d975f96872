#pragma once

#include "engine/core/Object.h"
#include "engine/ui/InputField.h"
#include "framework/ui/UIBase.h"
#include "puzzle_view/GoldCoinEffect.h"
#include "widgets/ButtonTouchEffect.h"

namespace meowt {

// The test-build level panel: jump to a shown level, restart, force a win, add props, or
// erase all saved data and quit.
class CombatGmUI : public Framework::UIBase {
public:
  // The back key presses the close button.
  engine::Button* GetBackButton() const override { return m_BtnClose ? m_BtnClose->GetButton() : nullptr; }
  void OnShow(const Framework::UIParams& param) override;
  void OnCloseBtn();
  // Jumps to the typed shown level and restarts.
  void OnLevelBtn();
  void OnRestartBtn();
  // Wins the level at once.
  void OnSuccessBtn();
  // Adds 10 of each prop.
  void OnAddPropBtn();
  // Erases the preference store and quits.
  void OnClearQuitBtn();
  // Plays the coin reward effect (for trying it out).
  void OnCoinBtn();
  // Opens the decoration panel over this one.
  void OnDecorateBtn();

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "CombatGmUI"; }

  engine::Ref<ButtonTouchEffect> m_BtnClose;
  engine::Ref<engine::InputField> m_InputLevel;
  engine::Ref<ButtonTouchEffect> m_BtnLevel;
  engine::Ref<ButtonTouchEffect> m_BtnRestart;
  engine::Ref<ButtonTouchEffect> m_BtnSuccess;
  engine::Ref<ButtonTouchEffect> m_BtnAddProp;
  engine::Ref<ButtonTouchEffect> m_BtnClearQuit;
  engine::Ref<ButtonTouchEffect> m_BtnCoin;
  engine::Ref<ButtonTouchEffect> m_BtnDecorate;
  engine::Ref<GoldCoinEffect> m_CoinEffect;
};

}  // namespace meowt
