#pragma once

#include <string>

#include "engine/time/DateTime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "home/RewardDialogBase.h"

namespace meowt {

// The remove-ads offer's progress: a bar and "{0} / {1}" of the rewarded videos watched against
// global parameter "1006", the offer's window as two "yyyy年MM月dd日HH时" times joined by "-",
// and a claim button that answers (the kit's orange button) only once enough videos were watched
// and the reward is not yet taken; until then it is locked and wears the kit's grey one. Opened by address (UIPath::RemoveAdsDialog) with
// no argument; the panel manager owns it.
class RemoveAdsDialog : public RewardDialogBase {
public:
  // Broadcast (no arguments) when the reward is claimed, so the home menu hides its button.
  static constexpr const char* RewardTakenEvent = "RemoveAdsDialog.RewardTaken";
  // The pattern of each end of the window.
  static constexpr const char* TimePattern = "yyyy年MM月dd日HH时";
  // The window text before the offer has started.
  static constexpr const char* NotStartedText = "通关后开启";
  // The claim button's pictures while it answers and while it is locked.
  static constexpr const char* ClaimSprite = "Assets/UI/Common/btn_primary.png";
  static constexpr const char* LockedSprite = "Assets/UI/Common/btn_disabled.png";
  // Width of the bar's fill when full.
  static constexpr float BarWidth = 640;

  // The window text for an offer started at `start` and lasting `days`.
  static std::string FormatWindow(engine::DateTime start, int days);
  // Whether a claim would pay now: enough videos watched and the reward not yet taken.
  static bool CanClaim();

  // Fills the bar, counter and window and sets the claim button's state.
  void OnShow(const Framework::UIParams& param) override;
  // The claim button: takes the reward (once), tells the home menu, closes.
  void OnClickClaim();
  // The bar's fraction shown (watched / needed).
  float Fraction() const { return m_Fraction; }

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "RemoveAdsDialog"; }

  engine::Ref<engine::GameObject> m_SliderBar;
  engine::Ref<engine::Label> m_LabelCount;
  engine::Ref<engine::Label> m_LabelTime;
  engine::Ref<ButtonTouchEffect> m_BtnClick;
  engine::Ref<engine::Image> m_ImgClick;

private:
  float m_Fraction = 0;
};

}  // namespace meowt
