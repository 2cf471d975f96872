#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "puzzle_view/CombatSuccessDialogBase.h"

namespace meowt {

// The success dialog of a level with a decoration reward: play time, the reward, and after 0.5 s
// the pulsing continue hint and a close button that leaves the level.
class CombatSuccessDialog : public CombatSuccessDialogBase {
public:
  // As the base; during the tutorial the shown dialog is the tutorial's current step, which
  // moves on.
  void OnShow(const Framework::UIParams& param) override;
  // Closes the dialog; leaves the level once the tutorial is complete, else moves it on.
  void OnCloseBtn() override;
  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "CombatSuccessDialog"; }

  engine::Ref<engine::Label> m_LabelGet;
  engine::Ref<engine::Image> m_ImgIcon;

protected:
  // Shows the level's reward decoration: its name and its icon.
  void RefreshReward() override;
};

}  // namespace meowt
