/*
 * Answers each blocking question from the plain list of cats by growing a rectangle step by step
 * and testing it against the others. Nothing is cached: the edits only change a cat's record, and
 * GetBlockState and IsDeadEnd work everything out again through IsCanMoveOut. That makes edits
 * cheap and queries costly, and no order of refreshing has to be kept. An id is a position in
 * m_Cats, so removal clears a flag and leaves the entry in place.
 */
#include "puzzle/core/CombatBoardRule.h"

#include "puzzle/core/CombatConst.h"
#include "puzzle/core/CombatLog.h"
#include "puzzle/core/CombatTool.h"

namespace meowt {

namespace {

// A rectangle by its edges in 64 bits, so that a sweep near the end of the int32 range cannot
// wrap round.
struct Box {
  int64_t xMin, yMin, xMax, yMax;
};

// Only the front edge moves, so the box keeps the cat's own cells and an overlapping cat is met at
// step 1. With yMin 0 and yMax 2, direction 0 at step 3 covers 0 to 5.
Box SweptBox(const RectInt& r, int dir, int step) {
  Box b{r.XMin(), r.YMin(), r.XMax(), r.YMax()};
  switch (dir) {
    case 0: b.yMax += step; break;
    case 1: b.xMax += step; break;
    case 2: b.yMin -= step; break;
    default: b.xMin -= step; break;
  }
  return b;
}

// The comparisons are strict because the upper edges are exclusive: a box ending at xMax 2 does
// not meet a rectangle starting at XMin 2.
bool Overlaps(const Box& a, const RectInt& r) { return r.XMin() < a.xMax && r.XMax() > a.xMin && r.YMin() < a.yMax && r.YMax() > a.yMin; }

}  // namespace

int CombatBoardRule::AddCat(const RectInt& bounds, int dir) {
  if (!CombatTool::IsBoardCat(bounds, dir)) {
    CombatLog::Error("棋盘拒绝了无效的猫: 尺寸须为1到16的正数且方向为0到3");
    return -1;
  }
  m_Cats.push_back(Cat{bounds, dir, true, false});
  ++m_Count;
  return static_cast<int>(m_Cats.size()) - 1;
}

bool CombatBoardRule::RemoveCat(int id) {
  if (!Contains(id)) return false;
  m_Cats[static_cast<size_t>(id)].present = false;
  --m_Count;
  return true;
}

bool CombatBoardRule::MoveCat(int id, const RectInt& bounds) {
  if (!Contains(id) || !CombatTool::IsBoardCat(bounds, GetDir(id))) return false;
  m_Cats[static_cast<size_t>(id)].bounds = bounds;
  return true;
}

bool CombatBoardRule::TurnCat(int id, int dir) {
  if (!Contains(id) || dir < 0 || dir > 3) return false;
  m_Cats[static_cast<size_t>(id)].dir = dir;
  return true;
}

bool CombatBoardRule::MarkLeaving(int id) {
  if (!Contains(id)) return false;
  m_Cats[static_cast<size_t>(id)].leaving = true;
  return true;
}

CombatMoveOutResult CombatBoardRule::IsCanMoveOut(int id, bool isReverse) const {
  const Cat& self = m_Cats[static_cast<size_t>(id)];
  const int dir = isReverse ? CombatTool::GetOppositeDirection(self.dir) : self.dir;
  for (int step = 1; step <= CombatConst::MaxDetectionBlock; ++step) {
    const Box swept = SweptBox(self.bounds, dir, step);
    for (size_t i = 0; i < m_Cats.size(); ++i) {
      const Cat& other = m_Cats[i];
      // The cat itself has to be skipped, since its own rectangle lies inside the swept box and
      // would block it at step 1.
      if (static_cast<int>(i) == id || !other.present || other.leaving) continue;
      // Steps are tried in rising order, so the first hit gives the smallest blocked step; which
      // cat is hit does not affect the result.
      if (Overlaps(swept, other.bounds)) return {false, step};
    }
  }
  return {true, 0};
}

CombatCatBlockStateEnum CombatBoardRule::GetBlockState(int id) const {
  if (m_Cats[static_cast<size_t>(id)].leaving) return CombatCatBlockStateEnum::None;
  const CombatMoveOutResult r = IsCanMoveOut(id, false);
  if (r.free) return CombatCatBlockStateEnum::CanMatch;
  // Step 1 means not even one cell of movement; from step 2 on the cat can move step - 1 cells.
  return r.step == 1 ? CombatCatBlockStateEnum::FullBlocked : CombatCatBlockStateEnum::CanMove;
}

bool CombatBoardRule::IsDeadEnd() const {
  if (m_Count == 0) return false;
  int full = 0;
  for (size_t i = 0; i < m_Cats.size(); ++i) {
    if (!m_Cats[i].present) continue;
    if (GetBlockState(static_cast<int>(i)) == CombatCatBlockStateEnum::FullBlocked) ++full;
  }
  // m_Count includes leaving cats, whose state is None, so a single one keeps the two numbers
  // apart.
  return full == m_Count;
}

bool CombatBoardRule::Contains(int id) const {
  return id >= 0 && static_cast<size_t>(id) < m_Cats.size() && m_Cats[static_cast<size_t>(id)].present;
}

bool CombatBoardRule::IsLeaving(int id) const { return m_Cats[static_cast<size_t>(id)].leaving; }

const RectInt& CombatBoardRule::GetBounds(int id) const { return m_Cats[static_cast<size_t>(id)].bounds; }

int CombatBoardRule::GetDir(int id) const { return m_Cats[static_cast<size_t>(id)].dir; }

}  // namespace meowt
