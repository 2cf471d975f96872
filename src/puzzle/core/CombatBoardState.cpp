/*
 * Holds the play state of each cat (position, area, match, move and running marks) beside a
 * CombatBoardIndex that answers the blocking questions. An id indexes both, so each change to a
 * rectangle, direction or presence here is passed on to the index. A tap either slides a cat up to
 * its obstacle or starts its run off the board; EndMove must follow before the cat can be tapped
 * again, and its result says whether to call Remove.
 */
#include "puzzle/core/CombatBoardState.h"

#include <string>

#include "puzzle/core/CombatConst.h"
#include "puzzle/core/CombatLog.h"
#include "puzzle/core/CombatTool.h"

namespace meowt {

// An overlap gives -1 with the other cat's id in overlapId, while a refused rectangle gives -1 and
// leaves overlapId at -1. Leaving cats have no cells in the index, so they do not stand in the
// way.
int CombatBoardState::AddCat(const RectInt& bounds, int dir, int* overlapId) {
  if (overlapId != nullptr) *overlapId = -1;
  if (!CombatTool::IsBoardCat(bounds, dir)) return m_Index.AddCat(bounds, dir);  // refuses and logs
  // Sizes are at most 16 x 16, so this reads at most 256 cells.
  for (int64_t y = bounds.YMin(); y < bounds.YMax(); ++y) {
    for (int64_t x = bounds.XMin(); x < bounds.XMax(); ++x) {
      const int other = m_Index.GetCatAtCell(x, y);
      if (other >= 0) {
        if (overlapId != nullptr) *overlapId = other;
        return -1;
      }
    }
  }
  const int id = m_Index.AddCat(bounds, dir);
  if (id < 0) return -1;
  CombatBoardCat cat;
  cat.bounds = bounds;
  cat.dir = dir;
  std::tie(cat.pos, cat.area) = CombatTool::GetPositionAndArea(bounds, dir);
  cat.present = true;
  // Pushed only after the index has accepted the cat, so both lists grow together and the id stays
  // valid for each.
  m_Cats.push_back(cat);
  return id;
}

std::vector<int> CombatBoardState::AddLevelCats(const CombatData& level) {
  const size_t count = level.m_GameCatDataLists.size();
  const std::string where = "关卡" + std::to_string(level.m_GameID);
  std::vector<int> ids(count, -1);
  if (count > static_cast<size_t>(CombatConst::MaxLevelCatCount)) {
    CombatLog::Error(where + "有" + std::to_string(count) + "只猫，超过上限" + std::to_string(CombatConst::MaxLevelCatCount) +
                     "，整关不放上棋盘");
    return ids;
  }
  // Each refusal is logged up to this many; a summary line follows when there were more.
  constexpr int kLoggedRefusals = 20;
  int refused = 0;
  // Counts on the board being empty at the start, so that accepted cats get ids 0, 1, 2 and so on.
  // If the second of three cats is refused, this holds {0, 2} and board id 1 is list entry 2.
  std::vector<int> listIndexOf;  // board id -> list index
  listIndexOf.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const CombatCatData& data = level.m_GameCatDataLists[i];
    int overlap = -1;
    const int id = AddCat(data.m_Bounds.ToRectInt(), data.m_Dir, &overlap);
    ids[i] = id;
    if (id >= 0) {
      listIndexOf.push_back(static_cast<int>(i));
      continue;
    }
    // Counting goes on past the limit so that the summary has the full number: 25 refusals give 20
    // lines here and one summary.
    if (++refused > kLoggedRefusals) continue;
    if (overlap >= 0) {
      CombatLog::Error(where + "的猫" + std::to_string(i) + "与猫" + std::to_string(listIndexOf[static_cast<size_t>(overlap)]) +
                       "重叠，已跳过");
    } else {
      CombatLog::Error(where + "的猫" + std::to_string(i) + "无法放上棋盘，已跳过");
    }
  }
  if (refused > kLoggedRefusals) {
    CombatLog::Error(where + "共跳过" + std::to_string(refused) + "只猫（重叠或无效），棋盘上有" + std::to_string(listIndexOf.size()) +
                     "只");
  }
  return ids;
}

bool CombatBoardState::Contains(int id) const {
  return id >= 0 && static_cast<size_t>(id) < m_Cats.size() && m_Cats[static_cast<size_t>(id)].present;
}

// The Match mark makes this work once per cat; a second call returns false without reaching the
// index.
bool CombatBoardState::Leave(int id) {
  if (!Contains(id) || m_Cats[static_cast<size_t>(id)].match == CombatCatMatchEnum::Match) return false;
  m_Cats[static_cast<size_t>(id)].match = CombatCatMatchEnum::Match;
  m_Index.MarkLeaving(id);
  return true;
}

CombatTapOutcome CombatBoardState::Tap(int id) {
  CombatTapOutcome out;
  if (!Contains(id)) return out;
  CombatBoardCat& cat = m_Cats[static_cast<size_t>(id)];
  if (cat.match == CombatCatMatchEnum::Match || cat.move == CombatCatMoveEnum::Move) return out;
  out.tapped = true;
  const CombatMoveOutResult r = m_Index.IsCanMoveOut(id, false);
  // A cat stops in the last free cell before its obstacle; a free one runs off the board.
  out.left = r.free;
  // Blocked at step 4, a cat moves 3 cells; blocked at step 1 it moves 0, yet it still counts as
  // tapped and needs EndMove.
  out.moved = r.free ? CombatConst::ClearMoveBlock - 1 : r.step - 1;
  // Leaving first: a leaving cat's run then only updates its rectangle in the index.
  if (out.left) {
    Leave(id);
    cat.running = true;
  }
  cat.pos = CombatTool::GetFinalMovePositionByDis(cat.pos, cat.dir, out.moved);
  // The rectangle is derived from the new position, so the position has to be updated first.
  cat.bounds = CombatTool::GetBounds(cat.pos, cat.dir, cat.area);
  if (out.moved > 0) m_Index.MoveCat(id, cat.bounds);
  cat.move = CombatCatMoveEnum::Move;
  return out;
}

// True only for a cat that Tap sent off the board, as `running` is set nowhere else here.
bool CombatBoardState::EndMove(int id) {
  if (!Contains(id)) return false;
  CombatBoardCat& cat = m_Cats[static_cast<size_t>(id)];
  cat.move = CombatCatMoveEnum::None;
  return cat.running;
}

CombatTapOutcome CombatBoardState::TapAndSettle(int id) {
  const CombatTapOutcome out = Tap(id);
  if (out.tapped && EndMove(id)) Remove(id);
  return out;
}

bool CombatBoardState::Turn(int id) {
  if (!Contains(id)) return false;
  CombatBoardCat& cat = m_Cats[static_cast<size_t>(id)];
  cat.dir = CombatTool::GetOppositeDirection(cat.dir);
  // Position and area depend on the direction as well as the rectangle, so both are worked out
  // again although the cells stay the same.
  std::tie(cat.pos, cat.area) = CombatTool::GetPositionAndArea(cat.bounds, cat.dir);
  m_Index.TurnCat(id, cat.dir);
  return true;
}

// The cat stops blocking at once but stays on the board until Remove is called.
bool CombatBoardState::Clear(int id) { return Leave(id); }

bool CombatBoardState::Grab(int id) { return Leave(id); }

bool CombatBoardState::Remove(int id) {
  if (!Contains(id)) return false;
  m_Cats[static_cast<size_t>(id)].present = false;
  m_Index.RemoveCat(id);
  return true;
}

std::vector<int> CombatBoardState::ChooseShuffle(int count, const GroupPicker& pick) const {
  std::vector<int> kept;
  for (int id = 0; id < GetIdLimit(); ++id) {
    if (!Contains(id)) continue;
    const CombatCatBlockStateEnum state = m_Index.GetBlockState(id);
    if (state != CombatCatBlockStateEnum::CanMove && state != CombatCatBlockStateEnum::FullBlocked) continue;
    // Keeps cats that are blocked ahead but free behind, which are the ones a half-turn through
    // Turn would set free.
    if (m_Index.IsCanMoveOut(id, true).free) kept.push_back(id);
  }
  const int k = static_cast<int>(kept.size());
  if (count >= k || !pick) return kept;
  std::vector<int> chosen;
  // The picker returns positions in `kept`, not cat ids; positions outside 0 to k - 1 are dropped.
  for (int at : pick(k, count)) {
    if (at >= 0 && at < k) chosen.push_back(kept[static_cast<size_t>(at)]);
  }
  return chosen;
}

}  // namespace meowt
