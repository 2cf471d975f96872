/*
 * Brings up the UI layer, tables, services and level loader in one pass, then hands over to
 * CombatManager, which runs the level. Changing level keeps that manager: leave the level, settle
 * on one that loads, Init, enter. Which level is played comes from CombatDataModule's configured
 * level, so a jump or a skip moves that first and the manager is entered afterwards.
 */
#include "home/LevelLauncher.h"

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/VibrateManager.h"
#include "framework/data/StatusModule.h"
#include "framework/ui/UIManager.h"
#include "home/GameSceneManager.h"
#include "home/GuideDataModule.h"
#include "platform/ads/GameAdManager.h"
#include "puzzle/CombatDataController.h"
#include "puzzle/CombatDataModule.h"
#include "puzzle/CombatManager.h"
#include "puzzle/core/CombatConst.h"
#include "tables/DataTableManager.h"

namespace meowt {

bool LevelLauncher::Start(const LevelLaunchOptions& options) {
  if (options.host == nullptr) {
    engine::Log::Error("The level launcher needs the game's host for level play");
    return false;
  }
  if (engine::Assets::Instantiate("Assets/UI/UIManager.prefab") == nullptr || Framework::UIManager::Instance() == nullptr) {
    engine::Log::Error("The start layout Assets/UI/UIManager.prefab does not load");
    return false;
  }
  Table::DataTableManager::Inst().Init();
  Framework::AudioManager::Instance().Init();
  Framework::VibrateManager::Instance().Init();
  GameAdManager::Instance().InitSDK(options.adAppId, options.adAppKey);
  CombatDataController::RegisterLevelLoader();
  // The jump has to happen before the manager is entered below, or the saved level would be
  // played. Outside test mode gmLevel is ignored.
  if (options.gmLevel > 0 && Framework::StatusModule::IsTestMode()) {
    GuideDataModule::SetGuideComplete(true);
    CombatDataModule::GmLevel(options.gmLevel);
  }
  GameSceneManager::SetSceneState(SceneStateEnum::Game);
  CombatManager& manager = CombatManager::Instance();
  // Set before the enterLevel return, so a caller that enters its level later already has the host
  // in place.
  manager.SetHost(options.host);
  manager.GetGameObject()->DontDestroyOnLoad();
  if (!options.enterLevel) return true;
  manager.Init();
  manager.OnEnterGame();
  return true;
}

void LevelLauncher::EnterNextLevel() {
  engine::MainThreadDispatcher::Post([] { RestartLevelNow(); });
}

void LevelLauncher::RestartLevelNow() {
  CombatManager& manager = CombatManager::Instance();
  manager.OnExitGame();
  // A configured level that cannot be loaded (its toast has been shown) is passed over, so a
  // broken or missing level never stops play; only when no level loads at all is there none.
  for (int tries = 0; tries < CombatConst::MaxLevelCount && !CombatDataController::GetLevelDataByID(CombatDataModule::GetConfigLevel());
       ++tries)
    CombatDataModule::SkipConfigLevel();
  // The loop also ends when its tries run out, so the level the last skip landed on is checked
  // here. The old level has been left by now and no new one is entered.
  if (!CombatDataController::GetLevelDataByID(CombatDataModule::GetConfigLevel())) {
    if (Framework::UIManager* ui = Framework::UIManager::Instance()) ui->ShowMessage("没有可以玩的关卡了");
    return;
  }
  manager.Init();
  manager.OnEnterGame();
}

}  // namespace meowt
