/*
 * Handles the buttons of a test panel by changing game data through the data modules' static calls
 * and reporting the result in a short message. BindFields names the widget references and OnShow
 * ties the buttons to their handlers. The level, unlock and ad handlers then call RefreshHome,
 * which reloads the room's working copy before drawing it, while the prop handler broadcasts
 * events instead. Two handlers end the run by asking the app to quit.
 */
#include "dev/MainGmUI.h"

#include <algorithm>
#include <charconv>

#include "decoration/DecorateDataModule.h"
#include "decoration/DecorateManager.h"
#include "decoration/RedPointDataModule.h"
#include "decoration/RedPointEvent.h"
#include "dev/DecorateGmUI.h"
#include "engine/assets/FieldBinder.h"
#include "engine/platform/App.h"
#include "framework/data/PlayerPrefsUtil.h"
#include "framework/event/EventCenter.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPath.h"
#include "home/GuideDataModule.h"
#include "home/MainRootUI.h"
#include "home/MainUI.h"
#include "platform/account/GameSDKManager.h"
#include "player/PlayerDataModule.h"
#include "puzzle/CombatDataModule.h"
#include "puzzle/CombatEvent.h"
#include "tables/DataTableManager.h"
#include "tables/DecorateTypeEnum.h"
#include "tables/TableDecorate.h"

namespace meowt {

using Table::DecorateTypeEnum;

// Position matters: the unlock handler reads entry type - 1, so the order must follow
// DecorateTypeEnum from Bg to Water, with one id for each.
const std::vector<std::string>& MainGmUI::UnlockAllEquipment() {
  static const std::vector<std::string> ids = {"1001", "2001", "3001", "4001", "5001", "6001", "7001", "8001"};
  return ids;
}

const std::vector<std::string>& MainGmUI::UnlockAllUnmarked() {
  static const std::vector<std::string> ids = {"1001", "2001", "3001", "9001"};
  return ids;
}

void MainGmUI::BindFields(engine::FieldBinder& b) {
  UIBase::BindFields(b);
  b.Field("m_BtnClose", m_BtnClose);
  b.Field("m_InputLevel", m_InputLevel);
  b.Field("m_BtnLevel", m_BtnLevel);
  b.Field("m_BtnAddProp", m_BtnAddProp);
  b.Field("m_BtnDecorateUnlockAll", m_BtnDecorateUnlockAll);
  b.Field("m_BtnAddRemoveAds", m_BtnAddRemoveAds);
  b.Field("m_BtnDecorate", m_BtnDecorate);
  b.Field("m_BtnClearQuit", m_BtnClearQuit);
  b.Field("m_BtnTapQuit", m_BtnTapQuit);
}

void MainGmUI::OnShow(const Framework::UIParams& param) {
  UIBase::OnShow(param);
  BindClick(m_BtnClose, this, &MainGmUI::OnCloseBtn);
  BindClick(m_BtnLevel, this, &MainGmUI::OnLevelBtn);
  BindClick(m_BtnAddProp, this, &MainGmUI::OnAddPropBtn);
  BindClick(m_BtnDecorateUnlockAll, this, &MainGmUI::OnDecorateUnlockAllBtn);
  BindClick(m_BtnAddRemoveAds, this, &MainGmUI::OnAddRemoveAdsBtn);
  BindClick(m_BtnDecorate, this, &MainGmUI::OnDecorateBtn);
  BindClick(m_BtnClearQuit, this, &MainGmUI::OnClearQuitBtn);
  BindClick(m_BtnTapQuit, this, &MainGmUI::OnTapQuitBtn);
}

void MainGmUI::OnCloseBtn() { CloseSelfUI(); }

void MainGmUI::OnLevelBtn() {
  const std::string text = m_InputLevel ? m_InputLevel->GetText() : std::string();
  int level = 0;
  // The whole text must be one number of at least 1. "12a" stops before the end, "-3" parses but
  // is below 1, "+5" and " 5" do not parse, and "99999999999" is out of range for an int; each
  // gets the error message and changes nothing. A missing input field counts as empty text.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), level);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || level < 1) {
    Toast("关卡号无效：" + text);
    return;
  }
  CombatDataModule::GmLevel(level);
  RefreshHome();
  // Shows the level read back from the module, not the typed number.
  Toast("已跳到第" + std::to_string(CombatDataModule::GameLevelShow()) + "关");
}

void MainGmUI::OnAddPropBtn() {
  for (auto type : {Table::PropTypeEnum::Clear, Table::PropTypeEnum::Shuffle, Table::PropTypeEnum::Grab, Table::PropTypeEnum::Flip})
    CombatDataModule::AddProp(type, PropGrant);
  // Broadcast after the loop, so a listener to the first event already finds all four props topped
  // up.
  Framework::EventCenter::Broadcast(CombatEvent::CombatEventChangeClearCount);
  Framework::EventCenter::Broadcast(CombatEvent::CombatEventChangeShuffleCount);
  Framework::EventCenter::Broadcast(CombatEvent::CombatEventChangeGrabCount);
  Framework::EventCenter::Broadcast(CombatEvent::CombatEventChangeFlipCount);
  Toast("道具各+" + std::to_string(PropGrant));
}

void MainGmUI::OnDecorateUnlockAllBtn() {
  const auto table = Table::DataTableManager::Inst().GetDataTable<Table::TableDecorate>();
  if (!table) {
    Toast("装扮表不可用");
    return;
  }
  // Indexed by the enum value itself, so the ten slots must cover Head, the highest type let
  // through below.
  std::vector<std::vector<std::string>> owned(10);
  std::vector<std::string> marked;
  const std::vector<std::string>& unmarked = UnlockAllUnmarked();
  for (const auto& row : table->GetAllData()) {
    const int type = static_cast<int>(row->DecorateType);
    // Rows outside Bg to Head are skipped; this also keeps the index below within the list.
    if (type < static_cast<int>(DecorateTypeEnum::Bg) || type > static_cast<int>(DecorateTypeEnum::Head)) continue;
    owned[static_cast<std::size_t>(type)].push_back(row->ID);
    // A row goes into the owned list in either case; being in UnlockAllUnmarked only keeps it out
    // of the new marks.
    if (std::find(unmarked.begin(), unmarked.end(), row->ID) == unmarked.end()) marked.push_back(row->ID);
  }
  const std::vector<std::string>& worn = UnlockAllEquipment();
  // The two lists are indexed differently: type 3 takes owned[3] but worn[2], which is "3001".
  // This relies on Bg being 1. Both setters replace what was stored for that type.
  for (int type = static_cast<int>(DecorateTypeEnum::Bg); type <= static_cast<int>(DecorateTypeEnum::Water); ++type) {
    const auto kind = static_cast<DecorateTypeEnum>(type);
    DecorateDataModule::SetOwnedLists(kind, owned[static_cast<std::size_t>(type)]);
    DecorateDataModule::SetEquippedId(kind, worn[static_cast<std::size_t>(type - 1)]);
  }
  // Avatars are kept by the player module, so Head is left out of the loop above.
  PlayerDataModule::SetHeadLists(owned[static_cast<std::size_t>(DecorateTypeEnum::Head)]);
  RedPointDataModule::SetDecorateIds(marked);
  // Sent once the new ids are stored, so listeners that read them get the finished list.
  Framework::EventCenter::Broadcast(RedPointEvent::RedPointChangeEvent);
  RefreshHome();
  Toast("已解锁全部装扮");
}

void MainGmUI::OnAddRemoveAdsBtn() {
  CombatDataModule::AddRewardedVideoCount(1);
  RefreshHome();
  Toast("激励视频次数：" + std::to_string(CombatDataModule::RewardedVideoCount()));
}

void MainGmUI::OnDecorateBtn() {
  if (Framework::UIManager* manager = Framework::UIManager::Instance()) manager->ShowUI(DecorateGmUI::Address, {});
}

void MainGmUI::OnClearQuitBtn() {
  // The store is emptied first and the module caches are dropped next, before the quit request, so
  // that shutdown does not start with old records in memory. A module that caches saved records
  // needs its own ForgetCache call here.
  Framework::PlayerPrefsUtil::ClearAll();
  // The cached records would otherwise be written back by a later change.
  CombatDataModule::ForgetCache();
  DecorateDataModule::ForgetCache();
  RedPointDataModule::ForgetCache();
  PlayerDataModule::ForgetCache();
  GuideDataModule::ForgetCache();
  if (engine::App* app = engine::App::Current()) app->RequestQuit();
}

void MainGmUI::OnTapQuitBtn() {
  // Logs out before asking to quit; unlike OnClearQuitBtn, it does not call ClearAll.
  GameSDKManager::Instance().Logout();
  if (engine::App* app = engine::App::Current()) app->RequestQuit();
}

void MainGmUI::RefreshHome() {
  Framework::UIManager* manager = Framework::UIManager::Instance();
  MainRootUI* root = nullptr;
  // With no home screen open there is nothing to redraw, and the data change made by the caller
  // stands.
  if (manager == nullptr || !manager->GetUI(Framework::UIPath::MainRootUI, &root) || root == nullptr) return;
  // The room draws the decorate screen's working copy; the panel changed the saved equipment
  // (the decorate screen is closed while this panel is up, so nothing unsaved is dropped).
  DecorateManager::Instance().ReloadFromSaved();
  root->RefreshDecorateAll();
  // The menu is optional: without it only the room is redrawn.
  if (MainUI* menu = root->GetMainUI()) {
    menu->RefreshUI();
    menu->RefreshButtons();
  }
}

void MainGmUI::Toast(const std::string& text) {
  if (Framework::UIManager* manager = Framework::UIManager::Instance()) manager->ShowMessage(text);
}

}  // namespace meowt
