/*
 * Swaps home and level in two stages. OpenTransition sets Loading and gives the panel two
 * functions: the first takes down the old screen, builds the new one, syncs the archive and lets
 * the panel go on; the second sets the final state. On the way home the second one also opens a
 * pending offer. The state and the offer flags are static, so they carry over from one move to the
 * next.
 */
#include "home/GameSceneManager.h"

#include <any>

#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPath.h"
#include "home/LoadingSceneUI.h"
#include "home/MainManager.h"
#include "platform/cloud/TapCloudSaveManager.h"
#include "player/PlayerDataModule.h"
#include "puzzle/CombatDataModule.h"
#include "puzzle/CombatManager.h"

namespace meowt {

void GameSceneManager::SetSceneState(SceneStateEnum state) {
  SceneState = state;
  // The page gets the enumerator's number, so renumbering SceneStateEnum changes what the page
  // sees.
  engine::App::TellPage("scene", static_cast<int>(state));
}

void GameSceneManager::OpenTransition(void (*loadComplete)(), void (*close)()) {
  // One move at a time: a second call while a transition runs (a double tap, the missing
  // level's delayed exit) would tear down the screen the first one is building.
  if (LoadingSceneUI::Instance() != nullptr) {
    engine::Log::Warning("A scene transition is already running; the new one is ignored");
    return;
  }
  SetSceneState(SceneStateEnum::Loading);
  Framework::UIManager* ui = Framework::UIManager::Instance();
  const Framework::UIParams params{std::function<void()>(loadComplete), std::function<void()>(close)};
  if (ui == nullptr || ui->ShowUI(Framework::UIPath::LoadingSceneUI, params) == nullptr) {
    // No transition panel: switch at once, so the player is never left on a dead screen.
    engine::Log::Error("The transition panel does not open; switching without it");
    // The order is the same as with the panel. The load functions can run without one because they
    // test LoadingSceneUI's instance before closing it.
    loadComplete();
    close();
  }
}

void GameSceneManager::OnEnterGame() { OpenTransition(&LoadGameCompleteCallBack, &OnLoadingGameCloseCallBack); }

void GameSceneManager::OnEnterHome() { OpenTransition(&LoadHomeCompleteCallBack, &OnLoadingHomeCloseCallBack); }

void GameSceneManager::LoadGameCompleteCallBack() {
  MainManager::Instance().OnExitMain();
  CombatManager::Instance().Init();
  CombatManager::Instance().OnEnterGame();
  TapCloudSaveManager::Instance().ManualSyncArchive();
  if (LoadingSceneUI* panel = LoadingSceneUI::Instance()) panel->CloseLoadingSceneUI();
}

void GameSceneManager::OnLoadingGameCloseCallBack() { SetSceneState(SceneStateEnum::Game); }

void GameSceneManager::LoadHomeCompleteCallBack() {
  if (CombatManager::HasInstance()) CombatManager::Instance().OnExitGame();
  MainManager::Instance().OnEnterMain();
  TapCloudSaveManager::Instance().ManualSyncArchive();
  if (LoadingSceneUI* panel = LoadingSceneUI::Instance()) panel->CloseLoadingSceneUI();
}

void GameSceneManager::OnLoadingHomeCloseCallBack() {
  SetSceneState(SceneStateEnum::Home);
  // With both flags set and the review reward not yet taken, this return opens the review dialog,
  // clears only that flag and leaves, so the remove-ads offer waits for a later return home. If
  // the review reward has been taken, the remove-ads offer gets its turn now.
  if (m_IsPopRevive && !PlayerDataModule::IsGetReviewReward()) {
    OpenDialog(Framework::UIPath::ReviewDialog);
    m_IsPopRevive = false;
    return;
  }
  if (m_IsPopRemoveAds && !CombatDataModule::RemoveAdsIsGetReward()) {
    OpenDialog(Framework::UIPath::RemoveAdsDialog);
    m_IsPopRemoveAds = false;
  }
}

void GameSceneManager::OpenDialog(const std::string& path) {
  if (s_DialogOpener) {
    s_DialogOpener(path);
    return;
  }
  Framework::UIManager* ui = Framework::UIManager::Instance();
  if (ui == nullptr || ui->ShowUI(path) == nullptr) engine::Log::Warning("打开界面失败: " + path);
}

void GameSceneManager::ResetForTests() {
  SceneState = SceneStateEnum::None;
  m_IsPopRevive = false;
  m_IsPopRemoveAds = false;
  s_DialogOpener = nullptr;
}

}  // namespace meowt
