/*
 * Pays a decoration for visiting the review page, in two presses steered by two saved flags: one
 * for having gone to the page, one for having been paid. OnShow picks the label from the first
 * flag, and OnClickBtn reads both to decide between opening the page, ignoring a repeat and
 * paying. Whether a review was actually written is not checked here.
 */
#include "home/ReviewDialog.h"

#include <any>
#include <string>

#include "decoration/DecorateDataModule.h"
#include "engine/assets/FieldBinder.h"
#include "engine/core/Routine.h"
#include "framework/event/EventCenter.h"
#include "framework/log/LogManager.h"
#include "framework/ui/UIPath.h"
#include "platform/account/GameSDKManager.h"
#include "player/PlayerDataModule.h"
#include "tables/DataTableManager.h"
#include "tables/TableGlobalParams.h"

namespace meowt {

void ReviewDialog::BindFields(engine::FieldBinder& b) {
  RewardDialogBase::BindFields(b);
  b.Field("m_BtnClick", m_BtnClick);
  b.Field("m_LabelClick", m_LabelClick);
}

void ReviewDialog::OnShow(const Framework::UIParams& param) {
  RewardDialogBase::OnShow(param);
  // Cleared on each showing, so an action from an earlier opening can't run when this one brings
  // none.
  m_RewardEndAction = nullptr;
  if (!param.empty()) {
    if (const auto* action = std::any_cast<std::function<void()>>(&param[0])) m_RewardEndAction = *action;
  }
  if (m_LabelClick) m_LabelClick->SetText(PlayerDataModule::IsClickReviewed() ? TakeRewardText : GoReviewText);
  SetInteractable(m_BtnClick.Get(), true);
  engine::Ref<ReviewDialog> self(this);
  if (ButtonTouchEffect* click = m_BtnClick.Get()) {
    click->AddListener([self] {
      if (ReviewDialog* d = self.Get()) d->OnClickBtn();
    });
  }
}

void ReviewDialog::OnClickBtn() {
  if (!PlayerDataModule::IsClickReviewed()) {
    // From here on a press counts as a claim, so the button is locked until EnableClickLater
    // brings it back.
    PlayerDataModule::SetIsClickReviewed(true);
    SetInteractable(m_BtnClick.Get(), false);
    GameSDKManager::Instance().OpenReview();
    StartRoutine(EnableClickLater());
    return;
  }
  // The menu hides its button once the reward is taken; a cached dialog must not pay twice.
  if (PlayerDataModule::IsGetReviewReward()) {
    Framework::LogManager::LogWarning("评价奖励已领取，忽略本次领取");
    CloseSelfUI();
    return;
  }
  // The row is fetched before anything is saved: if it is missing, the reward stays unclaimed and
  // the dialog stays open.
  const auto row = Table::DataTableManager::Inst().GetDataTableByID<Table::TableGlobalParams>("1001");
  if (!row) {
    Framework::LogManager::LogError("全局参数 1001（评价奖励）缺失，无法发放评价奖励");
    return;
  }
  const std::string id = std::to_string(row->m_Param);
  // Marked as paid before the grant, so the end action and the event's listeners already see the
  // reward as taken.
  PlayerDataModule::SetIsGetReviewReward(true);
  DecorateDataModule::AddDecorateItem(id);
  OpenPanel(Framework::UIPath::GetRewardDialog, Framework::UIParams{id});
  if (m_RewardEndAction) m_RewardEndAction();
  Framework::EventCenter::Broadcast(RewardTakenEvent);
  CloseSelfUI();
}

engine::Routine ReviewDialog::EnableClickLater() {
  co_await engine::WaitSeconds{ReturnDelay};
  SetInteractable(m_BtnClick.Get(), true);
  if (m_LabelClick) m_LabelClick->SetText(TakeRewardText);
}

}  // namespace meowt
