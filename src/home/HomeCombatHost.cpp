#include "home/HomeCombatHost.h"

#include "home/GameSceneManager.h"
#include "home/GuideManager.h"

namespace meowt {

bool HomeCombatHost::IsGuideComplete() const { return GuideManager::Instance().IsGuideComplete(); }

bool HomeCombatHost::IsGameScene() const { return GameSceneManager::GetSceneState() == SceneStateEnum::Game; }

// Nothing follows a win yet: the decoration reward and the tutorial's success join here.
void HomeCombatHost::OnLevelWon(int, int) {}

void HomeCombatHost::LeaveLevel() {
  if (m_LeaveLevel) m_LeaveLevel();
}

}  // namespace meowt
