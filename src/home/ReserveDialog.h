#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "home/ReserveConfig.h"
#include "home/RewardDialogBase.h"

namespace meowt {

// Promotes the reservation of another app on the platform and pays a decoration: the first
// press opens the app's page (through the system's URL opener) and remembers it, a later press
// grants the campaign's decoration, remembers that, runs the end action and closes. The
// campaign picture comes from the run's picture cache or is downloaded. Opened by address
// (UIPath::ReserveDialog) with the ReserveConfig and the end action (std::function<void()>),
// both read only when both are given; the panel manager owns it.
class ReserveDialog : public RewardDialogBase {
public:
  static constexpr const char* GoReserveText = "前往预约";
  static constexpr const char* TakeRewardText = "领取奖励";
  // Seconds the button stays locked after the app page was opened.
  static constexpr float ReturnDelay = 2.0f;

  // Takes the arguments, labels the button from the saved lists and shows the pictures.
  void OnShow(const Framework::UIParams& param) override;
  // The button: opens the app page the first time, pays the reward after that.
  void OnClickBtn();
  // Stops a running picture download.
  void OnClose(engine::SequenceHandle* sequence) override;

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "ReserveDialog"; }

  engine::Ref<engine::Image> m_ImgIcon;
  engine::Ref<engine::Image> m_ImgRewardIcon;
  engine::Ref<ButtonTouchEffect> m_BtnClick;
  engine::Ref<engine::Label> m_LabelClick;
  std::optional<ReserveConfig> m_ReserveConfig;
  std::function<void()> m_RewardEndAction;
  engine::RoutineHandle m_ReserveIconCoroutine;

private:
  void ShowCampaignPicture();
  void SetCampaignPicture(std::shared_ptr<engine::Sprite> sprite);
  engine::Routine EnableClickLater();
};

}  // namespace meowt
