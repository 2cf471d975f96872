#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/ui/UIBase.h"

namespace meowt {

// What both level-success dialogs share: the play time, the win sound, and after 0.5 s the
// pulsing continue hint and a close button that leaves the level. The dialog with a reward
// adds what it shows in RefreshReward.
class CombatSuccessDialogBase : public Framework::UIBase {
public:
  // The back key presses the close button.
  engine::Button* GetBackButton() const override { return m_BtnClose.Get(); }
  // Reads the level just won (an int), plays the win sound and fills the dialog.
  void OnShow(const Framework::UIParams& param) override;
  void RefreshUI();
  // Closes the dialog and leaves the level.
  virtual void OnCloseBtn();
  // Whether the close button accepts presses yet.
  bool IsCloseEnabled() const { return m_BtnClose && m_BtnClose->IsInteractable(); }

  void BindFields(engine::FieldBinder& binder) override;

  engine::Ref<engine::Button> m_BtnClose;
  engine::Ref<engine::Label> m_LabelTime;
  engine::Ref<engine::Label> m_LabelContinue;
  int m_levelId = 0;

protected:
  // Fills the reward part of the dialog (nothing in the dialog without reward).
  virtual void RefreshReward() {}

private:
  bool m_Wired = false;
};

}  // namespace meowt
