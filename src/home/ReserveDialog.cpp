/*
 * Runs a two-step offer whose step is read from the player's saved lists rather than from the
 * dialog. OnShow takes the campaign and picks the label; OnClickBtn either opens the app page and
 * records the app id, or pays the decoration and records the id in a second list. Because both
 * lists are saved player data keyed by app id, a reopened dialog continues at the right step. The
 * campaign picture arrives separately, from the picture cache shared with ReserveConst or from a
 * download.
 */
#include "home/ReserveDialog.h"

#include <algorithm>
#include <any>

#include "decoration/DecorateDataModule.h"
#include "decoration/DecorateFunc.h"
#include "engine/assets/FieldBinder.h"
#include "engine/core/GameObject.h"
#include "framework/log/LogManager.h"
#include "framework/ui/UIPath.h"
#include "home/ReserveConst.h"
#include "platform/web/WebRequestManager.h"
#include "player/PlayerDataModule.h"
#include "sdk/native/IUrlOpener.h"
#include "tables/DataTableManager.h"
#include "tables/TableDecorate.h"

namespace meowt {

namespace {

bool Contains(const std::vector<std::string>& ids, const std::string& id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

void ReserveDialog::BindFields(engine::FieldBinder& b) {
  RewardDialogBase::BindFields(b);
  b.Field("m_ImgIcon", m_ImgIcon);
  b.Field("m_ImgRewardIcon", m_ImgRewardIcon);
  b.Field("m_BtnClick", m_BtnClick);
  b.Field("m_LabelClick", m_LabelClick);
}

void ReserveDialog::OnShow(const Framework::UIParams& param) {
  RewardDialogBase::OnShow(param);
  // With any other number of arguments the campaign and end action of an earlier showing stay in
  // place.
  if (param.size() == 2) {
    // Both are cleared first, so an argument of the wrong type leaves its field empty instead of
    // stale. The cast needs the exact type: a bare lambda in the second place is not recognised,
    // it must be wrapped in std::function<void()>.
    m_ReserveConfig.reset();
    m_RewardEndAction = nullptr;
    if (const auto* config = std::any_cast<ReserveConfig>(&param[0])) m_ReserveConfig = *config;
    if (const auto* action = std::any_cast<std::function<void()>>(&param[1])) m_RewardEndAction = *action;
  }
  // Without a campaign there is nothing to press; the dialog still closes.
  SetInteractable(m_BtnClick.Get(), m_ReserveConfig.has_value());
  if (!m_ReserveConfig) Framework::LogManager::LogWarning("预约弹窗没有收到预约配置");
  const bool clicked = m_ReserveConfig && Contains(PlayerDataModule::ReserveClickIds(), m_ReserveConfig->app_id);
  if (m_LabelClick) m_LabelClick->SetText(clicked ? TakeRewardText : GoReserveText);
  ShowCampaignPicture();
  if (m_ImgRewardIcon && m_ReserveConfig) {
    // The row is needed for its DecorateType, which the icon lookup takes beside the id; without a
    // row or an icon the image keeps its present picture.
    if (const auto row = Table::DataTableManager::Inst().GetDataTableByID<Table::TableDecorate>(m_ReserveConfig->reward_id))
      if (auto sprite = DecorateFunc::GetIconById(m_ReserveConfig->reward_id, row->DecorateType)) m_ImgRewardIcon->SetSprite(sprite);
  }
  engine::Ref<ReserveDialog> self(this);
  if (ButtonTouchEffect* click = m_BtnClick.Get()) {
    click->AddListener([self] {
      if (ReserveDialog* d = self.Get()) d->OnClickBtn();
    });
  }
}

void ReserveDialog::SetCampaignPicture(std::shared_ptr<engine::Sprite> sprite) {
  if (!m_ImgIcon) return;
  // An empty picture is hidden so that the banner's placeholder shows through.
  m_ImgIcon->GetGameObject()->SetActive(sprite != nullptr);
  m_ImgIcon->SetSprite(std::move(sprite));
}

void ReserveDialog::ShowCampaignPicture() {
  const std::string url = ReserveConst::ResPath();
  if (auto cached = ReserveConst::m_ReserveResDict.find(url); cached != ReserveConst::m_ReserveResDict.end()) {
    SetCampaignPicture(cached->second);
    return;
  }
  // An earlier download is stopped before its handle is replaced, so it can't deliver a picture
  // into this showing.
  m_ReserveIconCoroutine.Stop();
  SetCampaignPicture(nullptr);
  engine::Ref<ReserveDialog> self(this);
  m_ReserveIconCoroutine = WebRequestManager::Instance().DownloadIcon(
      url,
      [self, url](std::shared_ptr<engine::Sprite> sprite) {
        // The cache is filled before the dialog is looked up, so the picture is kept for the run
        // even if the dialog is gone by then.
        ReserveConst::m_ReserveResDict[url] = sprite;
        if (ReserveDialog* d = self.Get()) d->SetCampaignPicture(sprite);
      },
      [self] {
        if (ReserveDialog* d = self.Get()) d->SetCampaignPicture(nullptr);
      });
}

void ReserveDialog::OnClickBtn() {
  if (!m_ReserveConfig) return;
  const std::string& appId = m_ReserveConfig->app_id;
  // An app id not yet in the click list means the first step: this press pays nothing, and the
  // press after the delay finds the id and goes on to the reward.
  if (!Contains(PlayerDataModule::ReserveClickIds(), appId)) {
    const std::string url = ReserveConst::JumpUrlFor(appId);
    if (url.empty()) {
      Framework::LogManager::LogError("无法打开预约页面：未配置地址");
    } else {
      sdk::IUrlOpener::Current().OpenUrl(url);
    }
    // The saved list is replaced as a whole, so a copy is extended and handed back; the ids of
    // other campaigns stay in it.
    std::vector<std::string> ids = PlayerDataModule::ReserveClickIds();
    ids.push_back(appId);
    PlayerDataModule::SetReserveClickIds(std::move(ids));
    SetInteractable(m_BtnClick.Get(), false);
    StartRoutine(EnableClickLater());
    return;
  }
  // The menu hides its button once the reward is taken; a cached dialog must not pay twice.
  if (Contains(PlayerDataModule::ReserveRewardIds(), appId)) {
    Framework::LogManager::LogWarning("预约奖励已领取，忽略本次领取：" + appId);
    CloseSelfUI();
    return;
  }
  const std::string rewardId = m_ReserveConfig->reward_id;
  std::vector<std::string> ids = PlayerDataModule::ReserveRewardIds();
  ids.push_back(appId);
  // The claim is recorded before the decoration is added and the end action runs, so code reached
  // from there already sees the reward as taken.
  PlayerDataModule::SetReserveRewardIds(std::move(ids));
  DecorateDataModule::AddDecorateItem(rewardId);
  OpenPanel(Framework::UIPath::GetRewardDialog, Framework::UIParams{rewardId});
  if (m_RewardEndAction) m_RewardEndAction();
  CloseSelfUI();
}

void ReserveDialog::OnClose(engine::SequenceHandle* sequence) {
  // Stopped before the base class closes the dialog, so no picture is delivered to a closing
  // panel.
  m_ReserveIconCoroutine.Stop();
  RewardDialogBase::OnClose(sequence);
}

// The label changes together with the unlock, so it keeps the first step's text during the two
// seconds of ReturnDelay.
engine::Routine ReserveDialog::EnableClickLater() {
  co_await engine::WaitSeconds{ReturnDelay};
  SetInteractable(m_BtnClick.Get(), true);
  if (m_LabelClick) m_LabelClick->SetText(TakeRewardText);
}

}  // namespace meowt
