/*
 * Keeps three records of the level's cats in step: the board state, the owning list and a table
 * from board id to cat. Entering fills them from the level data, and each removal takes the cat
 * out of all three before the dead end or the win is judged. When the last cat goes, progress is
 * saved first and the host, the tutorial or the success dialog is told afterwards. The cats hold a
 * pointer to the board in this controller, so the board is reset in place.
 */
#include "puzzle/CombatCatController.h"

#include <algorithm>
#include <string>

#include "framework/log/LogManager.h"
#include "framework/util/RandomUtils.h"
#include "framework/util/TimeUtil.h"
#include "puzzle/CombatCatInstance.h"
#include "puzzle/CombatDataModule.h"
#include "puzzle/CombatLogicalController.h"
#include "puzzle/ICombatHost.h"
#include "puzzle/ICombatScreen.h"
#include "puzzle/core/CombatTool.h"
#include "tables/DataTableManager.h"
#include "tables/TableGlobalParams.h"

namespace meowt {

void CombatCatController::OnEnter() {
  m_Board = CombatBoardState{};
  m_CatInsLists.clear();
  m_ById.clear();
  const auto& level = m_CombatLogicalController->m_DataController->m_CombatData;
  if (!level) return;
  // Refused cats (bad rectangles or directions, cats overlapping an earlier one) are logged
  // and skipped; every list entry still draws its skin, so the random draws stay in step.
  const std::vector<int> ids = m_Board.AddLevelCats(*level);
  // Sized by the board's id limit so that an id can be used directly as an index; ids without a
  // cat stay null.
  m_ById.assign(static_cast<size_t>(m_Board.GetIdLimit()), nullptr);
  for (size_t i = 0; i < ids.size(); ++i) {
    const std::string skin = m_CombatLogicalController->m_DataController->GetRandomSkinId();
    if (ids[i] < 0) continue;
    auto cat = std::make_shared<CombatCatInstance>(m_CombatLogicalController);
    // The index is the place in the level's list, not in m_CatInsLists. If the second of three
    // entries is refused, the two cats made have list indexes 0 and 2 but sit at places 0 and 1.
    cat->m_ListIndex = static_cast<int>(i);
    cat->m_GuideTag = level->GuideTagOf(static_cast<int32_t>(i));
    cat->Init(level->m_GameCatDataLists[i], skin, &m_Board, ids[i]);
    m_ById[static_cast<size_t>(ids[i])] = cat.get();
    m_CatInsLists.push_back(std::move(cat));
  }
  // Counts accepted cats only and stays fixed while the list shrinks, so progress can be measured
  // against it.
  m_TotalCatCount = static_cast<int>(m_CatInsLists.size());
  if (m_CatInsLists.empty()) {
    Framework::LogManager::LogError("关卡没有可以玩的猫:" + std::to_string(level->m_GameID));
    return;
  }
  if (ICombatScreen* ui = m_CombatLogicalController->GetCombatUI()) {
    std::vector<RectInt> rects;
    for (const auto& cat : m_CatInsLists) rects.push_back(cat->GetBounds());
    ui->BuildFloor(rects);
  }
}

CombatCatInstance* CombatCatController::GetCatInstanceByBound(const RectInt& rect) const {
  for (const auto& cat : m_CatInsLists)
    if (CombatTool::CheckRectIntersection(cat->GetBounds(), rect)) return cat.get();
  return nullptr;
}

// The board picks the ids, using the framework's random group as its source, and each cat then
// turns itself so that board and view change together. The lookup relies on every chosen id still
// having a cat.
int CombatCatController::ShuffleCats(int count) {
  const std::vector<int> chosen =
      m_Board.ChooseShuffle(count, [](int k, int n) { return Framework::RandomUtils::GetRandomGroup(k, n, 0); });
  for (int id : chosen) m_ById[static_cast<size_t>(id)]->FlipCat();
  return static_cast<int>(chosen.size());
}

// Searches by the stored index, because places in the vector shift after each removal.
CombatCatInstance* CombatCatController::FindByListIndex(int listIndex) const {
  for (const auto& cat : m_CatInsLists)
    if (cat->m_ListIndex == listIndex) return cat.get();
  return nullptr;
}

void CombatCatController::CheckDie() {
  // The board keeps its verdict current with every change: no cat needs testing again here.
  if (m_Board.IsDeadEnd())
    if (ICombatScreen* ui = m_CombatLogicalController->GetCombatUI()) ui->ShowDieTip(true);
}

void CombatCatController::RemoveCat(CombatCatInstance* instance, engine::Vec2 worldPos) {
  if (instance == nullptr || instance->m_Removed) return;
  auto it = std::find_if(m_CatInsLists.begin(), m_CatInsLists.end(), [instance](const auto& c) { return c.get() == instance; });
  if (it == m_CatInsLists.end()) return;
  std::shared_ptr<CombatCatInstance> keep = *it;  // alive until this call ends
  // Set before the view is recycled, so a late end of a move or fade finds the cat removed and
  // returns.
  instance->m_Removed = true;
  instance->OnRecycle();
  // The board must drop the cat before CheckDie below reads its verdict, or the verdict would
  // still include this cat.
  m_Board.Remove(instance->m_BoardId);
  m_ById[static_cast<size_t>(instance->m_BoardId)] = nullptr;
  m_CatInsLists.erase(it);
  CombatLogicalController* logical = m_CombatLogicalController;
  if (ICombatScreen* ui = logical->GetCombatUI()) {
    // The counts are read when the callback runs, not now, so cats removed during the flight are
    // included: with 10 cats at the start and 3 left by then, it passes 3 and 10. It captures the
    // logical controller and not the cat, which may be gone by then.
    ui->CatFlyAnimation(instance->m_SkinId, worldPos, [logical] {
      logical->m_StatisticsController->CalculateSchedule(static_cast<int>(logical->m_CatController->GetCats().size()),
                                                         logical->m_CatController->m_TotalCatCount);
    });
  } else {
    logical->m_StatisticsController->CalculateSchedule(static_cast<int>(m_CatInsLists.size()), m_TotalCatCount);
  }
  if (!m_CatInsLists.empty()) {
    CheckDie();
    return;
  }
  // Both numbers are read before CombatSuccess moves the progress on; afterwards they would
  // describe the next level.
  const int configId = CombatDataModule::GetConfigLevel();
  const int showLevelId = CombatDataModule::GameLevelShow();
  CombatDataModule::CombatSuccess();
  logical->m_GameStateEnum = CombatGameStateEnum::GameOver;
  ShowSuccessDialog(configId, showLevelId);
}

void CombatCatController::ShowSuccessDialog(int configId, int showLevelId) {
  // Read after the progress moved on: the last main level's own reward is never granted (the
  // tables give it none).
  const auto& table = m_CombatLogicalController->m_DataController->m_TableLevel;
  const bool reward = CombatDataModule::IsPlayMainLevel() && table && table->RewardId > 0;
  // A reward id of 0 tells the host that there is none.
  m_CombatLogicalController->GetHost().OnLevelWon(configId, showLevelId, reward ? table->RewardId : 0);
  // Winning the shown level of global parameter "1005" starts the remove-ads window.
  const auto adsLevel = Table::DataTableManager::Inst().GetDataTableByID<Table::TableGlobalParams>("1005");
  if (m_CombatLogicalController->GetHost().IsGuideComplete() && adsLevel && showLevelId == adsLevel->m_Param)
    CombatDataModule::SetRemoveAdsStartTime(Framework::TimeUtil::GetGameTime());
  // Asked again after the host has heard of the win. In the tutorial the guide advances and the
  // usual success dialog is skipped.
  if (!m_CombatLogicalController->GetHost().IsGuideComplete()) {
    // The tutorial shows its own success dialog.
    m_CombatLogicalController->GetHost().AdvanceGuide();
    return;
  }
  if (ICombatScreen* ui = m_CombatLogicalController->GetCombatUI()) ui->OpenSuccessDialog(reward, configId);
}

// Drops the whole level without flights, progress or a win. The cats are marked removed first, so
// that their pending view callbacks do nothing, and the id table is emptied because its raw
// pointers end with the list.
void CombatCatController::OnRecycle() {
  for (const auto& cat : m_CatInsLists) {
    cat->m_Removed = true;
    cat->OnRecycle();
  }
  m_CatInsLists.clear();
  m_TotalCatCount = 0;
  m_ById.clear();
  m_Board = CombatBoardState{};
}

}  // namespace meowt
