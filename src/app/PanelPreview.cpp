#include "app/PanelPreview.h"

#include <algorithm>
#include <any>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "app/LocalPlatformSetup.h"
#include "decoration/RedPointDataModule.h"
#include "decoration/atlas/AtlasUI.h"
#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "framework/filter/UserNameManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPath.h"
#include "home/ReserveConfig.h"
#include "platform/cdk/CdkData.h"
#include "platform/config/AppConfig.h"
#include "platform/overlay/LocalAchievementPanel.h"
#include "platform/overlay/LocalAchievementToast.h"
#include "platform/overlay/LocalLeaderboardPanel.h"
#include "platform/overlay/LocalMessengerPanel.h"
#include "platform/overlay/LocalPlatformScreens.h"
#include "player/PlayerDataModule.h"
#include "profile/NameDialog.h"
#include "sdk/tap/LocalGamePlatform.h"

namespace meowt {

namespace {

// Logs the preview's player in under a fixed name.
class PreviewLogin final : public sdk::ITapLoginConfirmer {
public:
  void AskLogin(const sdk::TapLoginRequest&, Answer answer) override { answer({true, "小鱼干"}); }
};

// The local platform's own screens through the platform itself: a fresh platform folder in
// the data folder ("preview-platform", emptied first) with the configured boards, rivals and
// achievements, a player who has won `wins` levels (the first parameter, default 3), granted
// five decorations and has a follower with two messages besides the configured trial counts
// (two new followers and three unread messages when the configuration has none; a second
// parameter "fans" leaves out every message), then the screen's own platform call.
bool StartPlatformPreview(const std::string& address, const std::vector<std::string>& params) {
  static PreviewLogin login;
  static LocalPlatformScreens screens;
  static std::unique_ptr<sdk::LocalGamePlatform> platform;
  const AppConfig& config = AppConfig::Get();
  sdk::LocalGamePlatform::Options options;
  options.folder = engine::Application::PersistentDataPath() + "/preview-platform";
  std::error_code ec;
  std::filesystem::remove_all(options.folder, ec);
  ApplyLocalPlatformConfig(config, options);
  if (options.trialNewFans < 0) options.trialNewFans = 2;
  if (options.trialUnreadMessages < 0) options.trialUnreadMessages = 3;
  // A second parameter "fans": no messages, so the messages screen opens on its followers.
  const bool fansOnly = params.size() > 1 && params[1] == "fans";
  if (fansOnly) options.trialUnreadMessages = 0;
  platform = std::make_unique<sdk::LocalGamePlatform>(options);
  platform->SetLoginConfirmer(&login);
  platform->SetScreens(&screens);
  platform->Init({}, {}, {});
  platform->LoginWithScopes({});
  const auto self = platform->GetStore().SessionAccount();
  const auto friendRow = platform->GetStore().FindOrCreateAccount("隔壁的阿花");
  if (!self || !friendRow) return false;
  const auto selfRow = platform->GetStore().FindAccount(*self);
  if (!selfRow) return false;
  platform->Follow(friendRow->account.openId, selfRow->account.openId);
  if (!fansOnly) {
    platform->SendMessageTo(friendRow->account.openId, selfRow->account.openId, "你的猫咪小屋好可爱！");
    platform->SendMessageTo(friendRow->account.openId, selfRow->account.openId, "今天过到第几关啦？");
  }
  const int wins = params.empty() ? 3 : std::max(0, std::atoi(params.front().c_str()));
  const bool toast = address == LocalAchievementToast::Address;
  platform->SetAchievementToastEnable(toast);
  platform->SubmitScores({{config.levelLeaderBoardId, wins}, {config.decorateLeaderBoardId, 5}});
  for (int i = 0; i < wins; ++i) {
    platform->IncrementAchievement(config.clearance3AchievementId, 1);
    platform->IncrementAchievement(config.clearance30AchievementId, 1);
  }
  if (address == LocalLeaderboardPanel::Address)
    platform->OpenLeaderboard(config.levelLeaderBoardId, sdk::TapLeaderboardCollection::Public);
  else if (address == LocalAchievementPanel::Address)
    platform->ShowAchievements();
  else if (address == LocalMessengerPanel::Address)
    platform->StartMessenger();
  else if (toast && wins == 0)
    platform->UnlockAchievement(config.clearance3AchievementId);
  return true;
}

// Whether the address is one of the profile dialogs.
bool IsProfileDialog(const std::string& address) {
  return address == Framework::UIPath::SettingDialog || address == Framework::UIPath::NameDialog ||
         address == Framework::UIPath::HeadSetSelectDialog;
}

// The profile dialogs look at a throw-away player kept in memory, so a preview never changes
// saved data: "name=TEXT" is the saved name, "head=ID" an owned avatar, "new=ID" an owned
// avatar not yet looked at, "use=ID" the avatar in use. Returns the text of "type=TEXT",
// which the name editor types and saves at once.
std::string PreparePreviewPlayer(const std::vector<std::string>& params) {
  engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryPrefsStore>());
  PlayerDataModule::ForgetCache();
  RedPointDataModule::ForgetCache();
  std::string typed;
  for (const std::string& p : params) {
    const std::size_t cut = p.find('=');
    if (cut == std::string::npos) {
      engine::Log::Warning("Preview: parameter '" + p + "' is not KEY=VALUE; ignored");
      continue;
    }
    const std::string key = p.substr(0, cut);
    const std::string value = p.substr(cut + 1);
    if (key == "name") {
      PlayerDataModule::SetName(value);
    } else if (key == "head" || key == "new") {
      PlayerDataModule::AddHeadId(value);
      if (key == "new") RedPointDataModule::AddDecorateId(value);
    } else if (key == "use") {
      PlayerDataModule::SetHeadId(value);
    } else if (key == "type") {
      typed = value;
    } else {
      engine::Log::Warning("Preview: unknown parameter '" + key + "'; ignored");
    }
  }
  return typed;
}

}  // namespace

bool StartPanelPreview(const std::string& address, const std::vector<std::string>& params, int* frames) {
  engine::GameObject* backdrop = engine::GameObject::Create("PreviewBackdrop");
  backdrop->GetRect().SetAnchors({0, 0}, {1, 1});
  backdrop->GetRect().SetSizeDelta({0, 0});
  backdrop->AddComponent<engine::Image>()->SetColor(engine::Color::FromHex(0xD8CFC4));
  if (engine::Assets::Instantiate("Assets/UI/UIManager.prefab") == nullptr || Framework::UIManager::Instance() == nullptr) {
    engine::Log::Error("Preview: the start layout Assets/UI/UIManager.prefab does not load");
    return false;
  }
  Framework::UIManager& ui = *Framework::UIManager::Instance();
  if (address == Framework::UIPath::MessageToast) {
    ui.ShowMessage(params.empty() ? std::string("提示") : params.front());
    *frames = 36;  // scaled in and rising: the toast in full view
    return true;
  }
  if (address == LocalLeaderboardPanel::Address || address == LocalAchievementPanel::Address || address == LocalMessengerPanel::Address ||
      address == LocalAchievementToast::Address) {
    *frames = address == LocalAchievementToast::Address ? 40 : 60;
    return StartPlatformPreview(address, params);
  }
  // A prefab that is not a panel (a view, an overlay) is shown as it is.
  engine::GameObject* probe = engine::Assets::Instantiate(address);
  if (probe == nullptr) return false;
  if (probe->GetComponent<Framework::UIBase>() == nullptr) {
    *frames = 30;
    return true;
  }
  engine::Assets::ReleaseInstance(probe);
  Framework::UIParams args;
  if (IsProfileDialog(address)) {
    const std::string typed = PreparePreviewPlayer(params);
    Framework::UIBase* panel = ui.ShowUI(address, args);
    if (panel == nullptr) return false;
    if (auto* names = dynamic_cast<NameDialog*>(panel); names != nullptr && !typed.empty()) {
      // Typed and saved as the player would: a blocked word leaves the masked text and the hint.
      Framework::UserNameManager::Instance().Init();
      if (names->m_InputName) names->m_InputName->SetTextWithoutNotify(typed);
      names->OnSaveBtn();
    }
    *frames = 90;  // the show, the close guard's hint and the avatar list's one-by-one build-up
    return true;
  }
  if (address == Framework::UIPath::GetPropDialog) {
    // The prop reward dialog takes the granted list: each parameter is one "Name:Number" item.
    std::vector<CdkData> items;
    for (const std::string& p : params) {
      const std::size_t cut = p.rfind(':');
      CdkData item;
      item.Name = p.substr(0, cut);
      item.Number = cut == std::string::npos ? 1 : std::atoi(p.c_str() + cut + 1);
      items.push_back(item);
    }
    args.emplace_back(items);
  } else if (address == Framework::UIPath::ReserveDialog && !params.empty()) {
    // The reservation dialog takes a campaign: the parameter is "app_id:reward_id".
    ReserveConfig config;
    const std::size_t cut = params.front().find(':');
    config.app_id = params.front().substr(0, cut);
    if (cut != std::string::npos) config.reward_id = params.front().substr(cut + 1);
    config.is_open = true;
    args.emplace_back(config);
    args.emplace_back(std::function<void()>([] {}));
  } else if (address == Framework::UIPath::AtlasUI) {
    // The atlas takes no argument; the parameter chooses what it shows: "group" the groups
    // tab, a type number (3 to 8) that type's decorations.
    auto* atlas = dynamic_cast<AtlasUI*>(ui.ShowUI(address, args));
    if (atlas == nullptr) return false;
    const std::string choice = params.empty() ? std::string() : params.front();
    if (choice == "group")
      atlas->OnGroupBtn();
    else if (!choice.empty())
      atlas->OnDecorateTypeBtn(static_cast<Table::DecorateTypeEnum>(std::atoi(choice.c_str())));
    *frames = 120;  // the lists fill over about a second
    return true;
  } else {
    for (const std::string& p : params) args.emplace_back(p);
  }
  if (ui.ShowUI(address, args) == nullptr) return false;
  *frames = 75;  // the longest show animation is 1 s
  return true;
}

}  // namespace meowt
