#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "puzzle/core/CombatBoardCat.h"
#include "puzzle/core/CombatBoardIndex.h"
#include "puzzle/core/CombatCatBlockStateEnum.h"
#include "puzzle/core/CombatData.h"
#include "puzzle/core/CombatMoveOutResult.h"
#include "puzzle/core/CombatTapOutcome.h"

namespace meowt {

// The board of one level as a value: every cat's rectangle, direction, frame, leaving and
// sliding state, with the cell index that answers the blocking questions, and the operations
// that change them. It is the one place where the rules of a tap (the slide), a half-turn, a
// clear, a grab, a removal and the shuffle's choice are written; the level's cat controller,
// the solver, the level checker, the replay and the bot all play through it.
//
// Cats get ids 0, 1, 2, ... in the order they are added (a refused cat gets none); ids are
// never reused. Every change takes effect at once; views catch up later and report the end of
// a slide through EndMove. Copying a state copies the whole board (the solver branches so).
class CombatBoardState {
public:
  // Picks `n` distinct positions out of `k` (the shuffle's random group; random stream 0 in
  // the game).
  using GroupPicker = std::function<std::vector<int>(int k, int n)>;

  // Puts a cat on the board and gives its id; -1 for a rectangle or direction the index
  // refuses, or for a cat sharing a cell with a cat already on the board (`overlapId` then
  // names that cat).
  int AddCat(const RectInt& bounds, int dir, int* overlapId = nullptr);
  // Adds a level's cats in list order and gives each list entry its id, -1 for a cat that
  // is refused (a bad rectangle or direction, or one overlapping an earlier cat: the later
  // one is skipped); refusals are logged with the level and the cats. A level of more than
  // CombatConst::MaxLevelCatCount cats is refused whole, with one log line.
  std::vector<int> AddLevelCats(const CombatData& level);

  // A tap with no prop in use: a free cat becomes leaving and runs 14 cells forward, a
  // blocked one slides to the last free cell before its obstacle (step - 1 cells, 0 when
  // FullBlocked); either is then sliding until EndMove. Leaving or sliding cats ignore taps.
  CombatTapOutcome Tap(int id);
  // Ends a cat's slide; true when the slide was a run off the board (its removal is due now;
  // a cat grabbed during a bump is removed by its fade instead).
  bool EndMove(int id);
  // A tap as the tools play it, with the slide ended at once and a leaving cat removed.
  CombatTapOutcome TapAndSettle(int id);
  // Turns a cat to face the other way; its rectangle stays. False for an unknown cat.
  bool Turn(int id);
  // Marks a cat leaving for the clear prop (it fades and is removed later); false when it is
  // unknown or already leaving.
  bool Clear(int id);
  // Marks a cat leaving for the grab prop, also a cat already sliding off; false when it is
  // unknown or already leaving.
  bool Grab(int id);
  // Takes a cat off the board for good; false for an unknown id.
  bool Remove(int id);
  // The cats the shuffle prop turns, in the order it turns them: of the blocked cats (CanMove
  // or FullBlocked) in id order, those whose way out backwards is free; when more than `count`
  // qualify, `count` of them drawn by `pick`.
  std::vector<int> ChooseShuffle(int count, const GroupPicker& pick) const;

  // The way-out test of a cat, forwards or (isReverse) backwards.
  CombatMoveOutResult IsCanMoveOut(int id, bool isReverse) const { return m_Index.IsCanMoveOut(id, isReverse); }
  // The cat's block state now (None for a leaving cat).
  CombatCatBlockStateEnum GetBlockState(int id) const { return m_Index.GetBlockState(id); }
  // Whether the board has cats and every one of them is FullBlocked (a leaving cat is not).
  bool IsDeadEnd() const { return m_Index.IsDeadEnd(); }
  // Whether `id` names a cat still on the board (leaving or not).
  bool Contains(int id) const;
  // The cat's facts; `id` must name a cat that was added.
  const CombatBoardCat& GetCat(int id) const { return m_Cats[static_cast<size_t>(id)]; }
  // Number of cats on the board, leaving ones included.
  int GetCatCount() const { return m_Index.GetCatCount(); }
  // One more than the largest id handed out so far.
  int GetIdLimit() const { return static_cast<int>(m_Cats.size()); }
  // The cell index, for the solver's and the analyser's read-only questions.
  const CombatBoardIndex& GetIndex() const { return m_Index; }
  // A hash of the cats with their rectangles, directions and leaving marks.
  uint64_t GetStateHash() const { return m_Index.GetStateHash(); }

private:
  // Marks a cat leaving (clear, grab and a free tap share it).
  bool Leave(int id);

  std::vector<CombatBoardCat> m_Cats;
  CombatBoardIndex m_Index;
};

}  // namespace meowt
