#pragma once

#include <functional>

#include "engine/ui/Label.h"
#include "home/RewardDialogBase.h"

namespace meowt {

// Asks the player to review the game on the platform, then pays a decoration. The first press
// opens the platform's review page and marks the player as having gone there; the button comes
// back after two seconds as "领取奖励", and a press then grants the decoration of global
// parameter "1001" (once for good), runs the end action and closes. Opened by address
// (UIPath::ReviewDialog) with an optional end action (std::function<void()>); the panel manager
// owns it.
class ReviewDialog : public RewardDialogBase {
public:
  static constexpr const char* GoReviewText = "去TapTap评价";
  static constexpr const char* TakeRewardText = "领取奖励";
  // Seconds the button stays locked after the review page was opened.
  static constexpr float ReturnDelay = 2.0f;
  // Broadcast once the reward is paid, however the dialog was opened (the home menu hides
  // its review button).
  static constexpr const char* RewardTakenEvent = "ReviewDialog.RewardTaken";

  // Takes the end action and labels the button from the saved review record.
  void OnShow(const Framework::UIParams& param) override;
  // The button: opens the review page the first time, pays the reward after that.
  void OnClickBtn();

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "ReviewDialog"; }

  engine::Ref<ButtonTouchEffect> m_BtnClick;
  engine::Ref<engine::Label> m_LabelClick;
  std::function<void()> m_RewardEndAction;

private:
  engine::Routine EnableClickLater();
};

}  // namespace meowt
