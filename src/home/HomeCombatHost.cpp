#include "home/HomeCombatHost.h"

#include <string>

#include "decoration/DecorateDataModule.h"
#include "home/GameSceneManager.h"
#include "home/GuideManager.h"
#include "platform/achievement/TapAchievementManager.h"
#include "platform/leaderboard/TapTapLeaderboardManager.h"
#include "tables/DataTableManager.h"
#include "tables/TableGlobalParams.h"

namespace meowt {

bool HomeCombatHost::IsGuideComplete() const { return GuideManager::Instance().IsGuideComplete(); }

bool HomeCombatHost::IsGameScene() const { return GameSceneManager::GetSceneState() == SceneStateEnum::Game; }

// The decoration first, so the success dialog's "获得：…" names something owned; the
// achievements count every win, the guide's too; then, once the tutorial is over, the offers
// for the next return home (a tutorial win sets no flag) and the level board's score.
void HomeCombatHost::OnLevelWon(int, int showLevelId, int rewardId) {
  if (rewardId > 0) DecorateDataModule::AddDecorateItem(std::to_string(rewardId));
  TapAchievementManager::Instance().IncrementLevel();
  if (!IsGuideComplete()) return;
  auto param = [](const char* id) {
    const auto row = Table::DataTableManager::Inst().GetDataTableByID<Table::TableGlobalParams>(id);
    return row ? row->m_Param : -1;
  };
  if (showLevelId == param("1003")) GameSceneManager::m_IsPopRevive = true;
  if (showLevelId == param("1005")) GameSceneManager::m_IsPopRemoveAds = true;
  TapTapLeaderboardManager& boards = TapTapLeaderboardManager::Instance();
  boards.SubmitScore(boards.LevelLeaderBoardId, showLevelId);
}

void HomeCombatHost::AdvanceGuide() { GuideManager::Instance().GuideComplete(); }

void HomeCombatHost::LeaveLevel() {
  if (m_LeaveLevel) m_LeaveLevel();
}

}  // namespace meowt
