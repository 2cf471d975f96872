/*
 * Drives CombatBoardState through the life of a cat: a tap starts a slide or a run, EndMove
 * finishes it and says whether removal is due, and Remove takes the cat off the board. Other tests
 * cover grabbing, clearing, turning and choosing cats for a shuffle. The last three read whole
 * levels and check which cats are refused and how much is logged. Cats are addressed by id, taken
 * to follow the order in which they were accepted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCollector.h"
#include "puzzle/core/CombatBoardState.h"
#include "puzzle/core/CombatConst.h"
#include "puzzle/core/CombatTool.h"

namespace meowt {
namespace {

using State = CombatCatBlockStateEnum;

CombatCatData Cat(int x, int y, int dir, int w = 1, int h = 2) { return {FixRectInt(x, y, w, h), dir}; }

// Uses EXPECT rather than ASSERT because gtest's fatal assertions cannot be used in a function
// that returns a value.
CombatBoardState Board(const std::vector<CombatCatData>& cats) {
  CombatBoardState board;
  for (const CombatCatData& c : cats) EXPECT_GE(board.AddCat(c.m_Bounds.ToRectInt(), c.m_Dir), 0);
  return board;
}

struct TapCase {
  std::string name;
  std::vector<CombatCatData> cats;
  bool left;
  int moved;
  Vector2Int pos;  // cat 0's rear-left cell after the tap
};

// In the last case the cat covers x 0 and 1 and the obstacle stands at x 6, so it is step 5 and
// the slide is 4 cells.
TEST(CombatBoardState, TapSlidesByTheRule) {
  const std::vector<TapCase> cases = {
      {"a free cat leaves and runs 14 cells", {Cat(0, 0, 0), Cat(5, 0, 0)}, true, 14, {0, 14}},
      {"an obstacle at step 4 stops it after 3 cells", {Cat(0, 0, 0), Cat(0, 5, 1, 2, 1)}, false, 3, {0, 3}},
      {"a cat 20 cells ahead stops it after 19", {Cat(0, 0, 0), Cat(0, 21, 1, 2, 1)}, false, 19, {0, 19}},
      {"a FullBlocked cat moves 0 cells", {Cat(0, 0, 0), Cat(0, 2, 2)}, false, 0, {0, 0}},
      {"a right-facing cat slides along +x", {Cat(0, 0, 1, 2, 1), Cat(6, 0, 0)}, false, 4, {4, 0}},
  };
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.name);
    CombatBoardState board = Board(c.cats);
    const CombatTapOutcome out = board.Tap(0);
    EXPECT_TRUE(out.tapped);
    EXPECT_EQ(out.left, c.left);
    EXPECT_EQ(out.moved, c.moved);
    const CombatBoardCat& cat = board.GetCat(0);
    EXPECT_EQ(cat.pos, c.pos);
    // Position and bounds are stored separately and must still describe the same cells after the
    // slide.
    EXPECT_EQ(cat.bounds, CombatTool::GetBounds(cat.pos, cat.dir, cat.area));
    EXPECT_EQ(cat.move, CombatCatMoveEnum::Move);
    EXPECT_EQ(cat.match, c.left ? CombatCatMatchEnum::Match : CombatCatMatchEnum::None);
    // A sliding cat takes no tap; the end of the slide says whether its removal is due.
    EXPECT_FALSE(board.Tap(0).tapped);
    EXPECT_EQ(board.EndMove(0), c.left);
    EXPECT_EQ(board.GetCat(0).move, CombatCatMoveEnum::None);
  }
}

TEST(CombatBoardState, ALeavingCatIsNoObstacleAndRemovalEmptiesTheBoard) {
  CombatBoardState board = Board({Cat(0, 0, 0), Cat(0, -3, 0)});
  // Cat 1 covers y -3 and -2, so cat 0 at y 0 is at step 2: room for one cell.
  EXPECT_EQ(board.GetBlockState(1), State::CanMove);
  board.Tap(0);
  EXPECT_EQ(board.GetBlockState(0), State::None);
  // Cat 0 now stands at y 14, still in the lane at step 16; it stops blocking because it is
  // leaving, not because it is far away.
  EXPECT_EQ(board.GetBlockState(1), State::CanMatch);
  EXPECT_EQ(board.TapAndSettle(1).left, true);
  EXPECT_EQ(board.GetCatCount(), 1);
  // EndMove only reports that removal is due; the caller must call Remove itself.
  EXPECT_TRUE(board.EndMove(0));
  EXPECT_TRUE(board.Remove(0));
  EXPECT_EQ(board.GetCatCount(), 0);
  EXPECT_FALSE(board.IsDeadEnd());
}

TEST(CombatBoardState, GrabAndClearMarkLeavingButOnlyARunEndsInRemoval) {
  // Cat 0 bumps into cat 1 three cells on; grabbed mid-slide, its slide's end removes nothing.
  CombatBoardState board = Board({Cat(0, 0, 0), Cat(0, 5, 1, 2, 1), Cat(4, 0, 0)});
  board.Tap(0);
  EXPECT_TRUE(board.Grab(0));
  EXPECT_FALSE(board.Grab(0)) << "already leaving";
  EXPECT_FALSE(board.EndMove(0));
  // A cat running off and then grabbed is still due for removal at the end of its run.
  board.Tap(2);
  // The tap has already marked cat 2 as leaving, so the grab is refused and the run keeps its
  // removal.
  EXPECT_FALSE(board.Grab(2));
  EXPECT_TRUE(board.EndMove(2));
  EXPECT_TRUE(board.Clear(1));
  EXPECT_EQ(board.GetBlockState(1), State::None);
  EXPECT_FALSE(board.Tap(1).tapped);
}

TEST(CombatBoardState, TurnKeepsTheCellsAndMovesTheFrame) {
  CombatBoardState board = Board({Cat(0, 0, 0), Cat(0, 2, 2)});
  EXPECT_TRUE(board.IsDeadEnd());
  EXPECT_TRUE(board.Turn(0));
  const CombatBoardCat& cat = board.GetCat(0);
  EXPECT_EQ(cat.dir, 2);
  EXPECT_EQ(cat.bounds, (RectInt{0, 0, 1, 2}));
  // `pos` is the rear-left cell. Facing down, the rear is the upper cell, so it goes from (0, 0)
  // to (0, 1) while the bounds stay put.
  EXPECT_EQ(cat.pos, (Vector2Int{0, 1}));
  EXPECT_EQ(board.GetBlockState(0), State::CanMatch);
  EXPECT_FALSE(board.IsDeadEnd());
}

TEST(CombatBoardState, ShuffleChoosesBlockedCatsFreeBackwards) {
  // Cats 0 and 1 head to head (both free backwards); cat 2 blocked by cat 4 and with cat 5 at
  // its back; cats 3 and 4 free (no candidates); cat 5 blocked by cat 2 and free backwards.
  CombatBoardState board = Board({Cat(0, 0, 0), Cat(0, 2, 2), Cat(5, 0, 0), Cat(9, 0, 0), Cat(5, 2, 0), Cat(5, -2, 0)});
  // Three cats qualify and five are allowed, so no picker is needed and null is accepted.
  EXPECT_EQ(board.ChooseShuffle(5, nullptr), (std::vector<int>{0, 1, 5}));
  // Fewer allowed than qualify: the picker's positions, in its order.
  const auto pick = [](int k, int n) {
    EXPECT_EQ(k, 3);
    EXPECT_EQ(n, 2);
    return std::vector<int>{2, 0};
  };
  // Positions 2 and 0 in the candidates {0, 1, 5} give cats 5 and 0.
  EXPECT_EQ(board.ChooseShuffle(2, pick), (std::vector<int>{5, 0}));
}

TEST(CombatBoardState, LevelReadRefusesOverlappingAndBrokenCatsWithALogLine) {
  testing::LogCollector log;
  CombatData level;
  level.m_GameID = 42;
  level.m_GameCatDataLists = {Cat(0, 0, 0), Cat(0, 1, 1, 2, 1), Cat(3, 0, 7), Cat(3, 0, 0), Cat(0, 0, 0)};
  CombatBoardState board;
  // The result has one entry per level cat, -1 for a refused one. Refused cats use up no id and
  // hold no cells: the cat at (3, 0) gets id 1 although a broken one was listed there before it.
  EXPECT_EQ(board.AddLevelCats(level), (std::vector<int>{0, -1, -1, 1, -1}));
  EXPECT_EQ(board.GetCatCount(), 2);
  ASSERT_GE(log.errors.size(), 3u);
  bool namedPair = false;
  for (const std::string& e : log.errors)
    namedPair = namedPair || (e.find("关卡42") != std::string::npos && e.find("猫1与猫0") != std::string::npos);
  EXPECT_TRUE(namedPair) << "the log names the level and both cats";
  EXPECT_FALSE(board.IsDeadEnd());
}

TEST(CombatBoardState, AThousandStackedCatsLeaveOneOnTheBoardAndAFewLogLines) {
  testing::LogCollector log;
  CombatData level;
  level.m_GameID = 1;
  // Exactly at the limit, so the level is still read cat by cat. All share the same cells and only
  // the first fits.
  for (int i = 0; i < CombatConst::MaxLevelCatCount; ++i) level.m_GameCatDataLists.push_back(Cat(0, 0, i % 4 == 0 ? 0 : 2));
  CombatBoardState board;
  const std::vector<int> ids = board.AddLevelCats(level);
  EXPECT_EQ(ids[0], 0);
  EXPECT_EQ(board.GetCatCount(), 1);
  // Refusals past the twentieth are only counted, which keeps a broken level from flooding the
  // log.
  ASSERT_EQ(log.errors.size(), 21u) << "twenty refusals and a summary";
  EXPECT_NE(log.errors.back().find("共跳过999只猫"), std::string::npos) << log.errors.back();
  EXPECT_EQ(board.GetBlockState(0), State::CanMatch);
}

TEST(CombatBoardState, ALevelOfTooManyCatsIsRefusedWholeWithOneLine) {
  for (bool stacked : {true, false}) {
    SCOPED_TRACE(stacked ? "stacked" : "spread out");
    testing::LogCollector log;
    CombatData level;
    level.m_GameID = 9;
    // The spread-out cats stand 3 cells apart and do not overlap, so their number alone causes the
    // refusal.
    for (int i = 0; i < 10000; ++i) level.m_GameCatDataLists.push_back(stacked ? Cat(0, 0, 0) : Cat((i % 100) * 3, (i / 100) * 3, 0));
    CombatBoardState board;
    const std::vector<int> ids = board.AddLevelCats(level);
    // Even when refused whole, the result keeps one entry per level cat.
    EXPECT_EQ(ids, std::vector<int>(10000, -1));
    EXPECT_EQ(board.GetCatCount(), 0);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("关卡9有10000只猫"), std::string::npos) << log.errors[0];
  }
}

}  // namespace
}  // namespace meowt
