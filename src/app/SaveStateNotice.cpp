/*
 * Tests on each poll whether the toast is due and remembers once it has been shown, so later polls
 * return at once.
 */
#include "app/SaveStateNotice.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/ui/UIManager.h"
#include "home/GameSceneManager.h"

namespace meowt {

bool SaveStateNotice::Poll() {
  if (m_Told || engine::PlayerPrefs::Store().CanSave()) return false;
  const SceneStateEnum scene = GameSceneManager::GetSceneState();
  if (scene != SceneStateEnum::Home && scene != SceneStateEnum::Game) return false;
  Framework::UIManager* ui = Framework::UIManager::Instance();
  if (ui == nullptr) return false;
  ui->ShowMessage(CannotSaveText);
  engine::Log::Warning("The player was told that progress cannot be saved in this run");
  // Set only after the toast is requested, so polls that return earlier leave it to be tried
  // again.
  m_Told = true;
  return true;
}

}  // namespace meowt
