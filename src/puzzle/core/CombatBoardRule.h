#pragma once

#include <cstdint>
#include <vector>

#include "puzzle/core/CombatCatBlockStateEnum.h"
#include "puzzle/core/CombatMoveOutResult.h"
#include "puzzle/core/RectInt.h"

namespace meowt {

// The blocking rules exactly as the game states them, with no index: each way-out test sweeps
// 1 to 30 steps and visits every other cat in list order at each step (30 x N rectangle tests
// per cat). It is the reference that CombatBoardIndex is tested and benchmarked against; it
// has the same API, and ids are handed out in creation order, which is also the list order.
class CombatBoardRule {
public:
  // Puts a cat on the board and gives its id; -1 (with a log line) for a rectangle that
  // CombatTool::IsBoardCat refuses.
  int AddCat(const RectInt& bounds, int dir);
  // Takes a cat off the board for good; false for an unknown id.
  bool RemoveCat(int id);
  // Gives a cat a new rectangle (a slide); false for an unknown id or a refused rectangle.
  bool MoveCat(int id, const RectInt& bounds);
  // Turns a cat to face `dir` (0 to 3) without moving it; false for an unknown id or direction.
  bool TurnCat(int id, int dir);
  // Marks a cat as leaving: from now on it is no obstacle and its block state is None.
  bool MarkLeaving(int id);

  // The way-out test of one cat, forwards or (isReverse) backwards, by the rule as written.
  CombatMoveOutResult IsCanMoveOut(int id, bool isReverse) const;
  // The block state the rule gives one cat now.
  CombatCatBlockStateEnum GetBlockState(int id) const;
  // The dead-end check: refreshes every cat's state in list order and tells whether the board
  // has cats and every one of them is FullBlocked (a leaving cat is not, so it prevents it).
  bool IsDeadEnd() const;

  // Whether `id` names a cat still on the board (leaving or not).
  bool Contains(int id) const;
  // Whether the cat is marked leaving.
  bool IsLeaving(int id) const;
  // The cat's rectangle.
  const RectInt& GetBounds(int id) const;
  // The cat's direction.
  int GetDir(int id) const;
  // Number of cats on the board, leaving ones included.
  int GetCatCount() const { return m_Count; }
  // One more than the largest id handed out so far.
  int GetIdLimit() const { return static_cast<int>(m_Cats.size()); }

private:
  struct Cat {
    RectInt bounds;
    int dir = 0;
    bool present = false;
    bool leaving = false;
  };
  std::vector<Cat> m_Cats;
  int m_Count = 0;
};

}  // namespace meowt
