/*
 * Brings the game up and lets the player in. Create builds a lasting object, opens the UI layout,
 * loads the data and connects the platform services, while Start opens the loading panel. Two
 * events then have to happen, in either order: the end of loading and the end of the cloud
 * start-up. Each one calls OnEnterGame, which returns until both flags are set. The entry picks
 * home or the first level from the guide's progress, then handles a link kept since launch.
 */
#include "home/GameManager.h"

#include <any>
#include <functional>

#include "decoration/DecorateDataModule.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/VibrateManager.h"
#include "framework/filter/UserNameManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPath.h"
#include "home/ClickEffect.h"
#include "home/CloudArchiveRecords.h"
#include "home/GameSceneManager.h"
#include "home/GuideDataModule.h"
#include "home/GuideManager.h"
#include "home/MainManager.h"
#include "platform/account/GameSDKManager.h"
#include "platform/achievement/TapAchievementManager.h"
#include "platform/ads/GameAdManager.h"
#include "platform/cdk/CdkManager.h"
#include "platform/cloud/TapCloudSaveManager.h"
#include "platform/deeplink/DeepLinkHandler.h"
#include "platform/leaderboard/TapTapLeaderboardManager.h"
#include "platform/relation/TapTapRelationManager.h"
#include "platform/time/TimeCenter.h"
#include "puzzle/CombatDataController.h"
#include "puzzle/CombatManager.h"
#include "tables/DataTableManager.h"

namespace meowt {

// Null options are turned down before an object exists, so there is nothing to undo, and later
// steps use the platform pointer without testing it. The layout comes before the data and the
// services: when it fails, the object is destroyed and none of the managers below has been
// started.
GameManager* GameManager::Create(const GameManagerOptions& options) {
  if (options.platform == nullptr || options.host == nullptr) {
    engine::Log::Error("GameManager needs the platform and the host of level play");
    return nullptr;
  }
  engine::GameObject* object = engine::GameObject::Create("GameManager");
  auto* self = object->AddComponent<GameManager>();
  // The first instance keeps the slot, and OnDestroy empties it only for the object that holds it.
  if (!s_Instance) s_Instance = self;
  object->DontDestroyOnLoad();
  self->BindingDeepLink(options.launchDeepLink);
  self->OnProjectSetting();
  if (!self->StartAssetLoader()) {
    engine::GameObject::Destroy(object);
    return nullptr;
  }
  self->InitData();
  CombatDataController::RegisterLevelLoader();
  CombatManager& combat = CombatManager::Instance();
  combat.SetHost(options.host);
  combat.GetGameObject()->DontDestroyOnLoad();
  self->InitSDK(options);
  return self;
}

void GameManager::BindingDeepLink(const std::string& launchUrl) {
  // Links that arrive while the game runs come in through OnDeepLinkActivated, which app/'s
  // single-instance channel calls.
  if (!launchUrl.empty()) m_DeepLinkURL = launchUrl;
}

void GameManager::OnProjectSetting() {
  // 120 frames a second; the desktop has no multi-touch, quality levels or a separate vsync
  // count to set, the frame cap stands for all of them.
  if (engine::App* app = engine::App::Current()) app->SetTargetFrameRate(120);
}

bool GameManager::StartAssetLoader() {
  // A prefab that loads is not enough: there must also be a UIManager instance afterwards, which
  // Start needs to show its panel.
  if (engine::Assets::Instantiate("Assets/UI/UIManager.prefab") == nullptr || Framework::UIManager::Instance() == nullptr) {
    engine::Log::Error("资源加载初始化失败: Assets/UI/UIManager.prefab");
    return false;
  }
  engine::Log::Info("资源加载初始化成功");
  return true;
}

void GameManager::InitData() {
  // Tables come first and the guide last: GuideDataModule looks guide ids up in the tables and
  // takes an id without a row for a finished guide.
  Table::DataTableManager::Inst().Init();
  TimeCenter::Instance().Init();
  Framework::AudioManager::Instance().Init();
  Framework::VibrateManager::Instance().Init();
  Framework::UserNameManager::Instance().Init();
  GuideManager::Instance().InitGuide();
}

void GameManager::InitSDK(const GameManagerOptions& options) {
  GameSDKManager& account = GameSDKManager::Instance();
  account.Configure(options.platform, options.clientId, options.clientToken);
  // Set before InitSDK, so that a completion reported during that call is not missed. The instance
  // is looked up when the handler runs, so once the game entry is gone the handler does nothing.
  account.SetCloudInitHandler([] {
    if (GameManager* game = GameManager::Instance()) game->OnEnterGame();
  });
  account.InitSDK();
  RegisterCloudArchiveRecords();
  // A function is passed instead of the id itself, so the id is read at the time of use, after
  // whatever login has happened by then.
  TapCloudSaveManager::Instance().Init(options.platform->GetCloudSave(), [] { return GameSDKManager::Instance().GetOpenId(); });
  CdkManager::SetOpenIdProvider([] { return GameSDKManager::Instance().GetOpenId(); });
  TapTapLeaderboardManager& boards = TapTapLeaderboardManager::Instance();
  boards.Configure(&options.platform->GetLeaderboard(), options.levelLeaderBoardId, options.decorateLeaderBoardId);
  boards.Init();
  // Each granted decoration scores 1 on the decoration board.
  DecorateDataModule::SetDecorateScoreSink([](std::int64_t score) {
    TapTapLeaderboardManager& manager = TapTapLeaderboardManager::Instance();
    manager.SubmitScore(manager.DecorateLeaderBoardId, score);
  });
  TapTapRelationManager::Instance().Configure(&options.platform->GetRelation());
  TapTapRelationManager::Instance().Init();
  TapAchievementManager::Instance().Configure(&options.platform->GetAchievement(), options.clearance3AchievementId,
                                              options.clearance30AchievementId);
  TapAchievementManager::Instance().Init();
  GameAdManager::Instance().InitSDK(options.adAppId, options.adAppKey);
}

void GameManager::Start() {
  GameSceneManager::SetSceneState(SceneStateEnum::Loading);
  Framework::UIManager* ui = Framework::UIManager::Instance();
  // The callbacks outlive this method, so they keep a Ref and test it instead of using a bare
  // this.
  engine::Ref<GameManager> self(this);
  const Framework::UIParams params{std::function<void()>([self] {
                                     if (self) self->LoadHalfCallBack();
                                   }),
                                   std::function<void()>([self] {
                                     if (self) self->LoadCompleteCallBack();
                                   })};
  // The tap effect sits on the top layer for the whole run; it plays only while home is up.
  if (ui != nullptr && ClickEffect::Instance() == nullptr) ClickEffect::Create(ui->GetLayerRoot(Framework::UIType::Loading));
  if (ui == nullptr || ui->ShowUI(Framework::UIPath::LoadingUI, params) == nullptr) engine::Log::Error("The loading panel does not open");
}

void GameManager::LoadHalfCallBack() {}

void GameManager::LoadCompleteCallBack() {
  m_IsLoadingComplete = true;
  OnEnterGame();
}

void GameManager::OnEnterGame() {
  if (!GameSDKManager::Instance().m_CloudIsInitComplete || !m_IsLoadingComplete) return;
  // A later compliance pass (a login from another service) syncs again and comes back here.
  if (m_IsEntered) return;
  // Set before the work below, so that a call to OnEnterGame made from within it returns at once.
  m_IsEntered = true;
  const bool complete = GuideDataModule::GuideComplete();
  // A finished guide yields 0, which cannot be mistaken for step 1. So a finished guide opens
  // home, step 1 opens the first level, and step 2 opens home with StartGuide running on top of
  // it.
  const int step = complete ? 0 : GuideManager::Instance().GetGuideStep();
  if (complete || step != 1) {
    MainManager::Instance().OnEnterMain();
  } else {
    CombatManager::Instance().Init();
    CombatManager::Instance().OnEnterGame();
  }
  if (complete) {
    GameSceneManager::SetSceneState(SceneStateEnum::Home);
  } else {
    GameSceneManager::SetSceneState(step == 1 ? SceneStateEnum::Game : SceneStateEnum::Home);
    GuideManager::Instance().StartGuide();
  }
  TapTapRelationManager::Instance().Prepare();
  CheckDeepLink();
  if (Framework::UIManager* ui = Framework::UIManager::Instance(); ui != nullptr && ui->GetUI(Framework::UIPath::LoadingUI) != nullptr)
    ui->CloseUI(Framework::UIPath::LoadingUI);
}

void GameManager::CheckDeepLink() {
  if (!m_DeepLinkURL.empty()) OnDeepLinkActivated(m_DeepLinkURL);
}

void GameManager::OnDeepLinkActivated(const std::string& url) {
  // When CheckDeepLink calls, url refers to m_DeepLinkURL itself. The assignment then changes
  // nothing, but the clear has to stay after Handle, or Handle would receive an empty link.
  m_DeepLinkURL = url;
  DeepLinkHandler::Handle(url, [](const std::string& code) {
    if (Framework::UIManager* ui = Framework::UIManager::Instance()) ui->ShowUI(Framework::UIPath::CdkDialog, {code});
  });
  m_DeepLinkURL.clear();
}

void GameManager::OnDestroy() {
  if (s_Instance.Get() == this) s_Instance.Reset();
}

}  // namespace meowt
