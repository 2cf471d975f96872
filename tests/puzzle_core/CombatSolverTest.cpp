#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unordered_set>
#include <vector>

#include "BoardSamples.h"
#include "puzzle/core/CombatLevelAnalyzer.h"
#include "puzzle/core/CombatSolver.h"

namespace meowt {
namespace {

using Verdict = CombatSolveResult::Verdict;

// Plays `taps` by the no-prop rules and tells whether they clear the board.
bool Clears(const std::vector<CombatCatData>& cats, const std::vector<int>& taps) {
  CombatBoardState board;
  if (!CombatSolver::BuildBoard(cats, board)) return false;
  for (int id : taps) {
    if (!board.TapAndSettle(id).tapped) return false;
  }
  return board.GetCatCount() == 0;
}

// A four-cat ring in which every cat is blocked by the next; only a slide opens it.
std::vector<CombatCatData> RingNeedingASlide() {
  return {
      {FixRectInt(0, 0, 2, 1), 1},   // faces right along row 0, blocked by the next cat
      {FixRectInt(3, -1, 1, 2), 0},  // faces up in column 3 with two free cells, then the third cat
      {FixRectInt(3, 3, 2, 1), 3},   // faces left along row 3, blocked by the fourth cat
      {FixRectInt(0, 2, 1, 2), 2},   // faces down in column 0, blocked by the first cat
  };
}

TEST(CombatSolver, FindsTheSlideThatOpensABlockedRing) {
  const std::vector<CombatCatData> cats = RingNeedingASlide();
  const CombatLevelReport report = CombatLevelAnalyzer::Analyze(cats, {}, true);
  EXPECT_EQ(report.freeAtStart, 0);
  EXPECT_TRUE(report.needsSlide);
  EXPECT_EQ(report.longestChain, 4);
  ASSERT_EQ(report.solve.verdict, Verdict::Solved);
  EXPECT_EQ(report.solve.taps.size(), 5u) << "one slide, then four cats leave";
  EXPECT_TRUE(Clears(cats, report.solve.taps));
  EXPECT_EQ(report.trapTaps, 0);
}

TEST(CombatSolver, ReportsHeadOnPairsAndStartsFromAnyPosition) {
  const std::vector<CombatCatData> headOn = {{FixRectInt(0, 0, 1, 2), 0}, {FixRectInt(0, 5, 1, 2), 2}, {FixRectInt(4, 0, 1, 2), 1}};
  const CombatSolveResult stuck = CombatSolver::Solve(headOn, {});
  EXPECT_EQ(stuck.verdict, Verdict::Unsolvable);
  EXPECT_TRUE(stuck.taps.empty());

  // From a position in play: a leaving cat counts as gone.
  CombatBoardState board;
  CombatSolver::BuildBoard(RingNeedingASlide(), board);
  board.Grab(0);
  const CombatSolveResult rest = CombatSolver::Solve(board, {});
  ASSERT_EQ(rest.verdict, Verdict::Solved);
  EXPECT_EQ(rest.taps.size(), 3u);
  EXPECT_EQ(rest.nodes, 0) << "no slide needed once the first cat is gone";
}

TEST(CombatSolver, AgreesWithExhaustiveSearchOnSmallBoards) {
  CombatRandom random(77);
  int solved = 0, unsolvable = 0, withSlides = 0;
  for (int b = 0; b < 400; ++b) {
    std::vector<CombatCatData> cats = testing::MakeDenseBoard(random, random.Range(4, 11));
    // Lay directions along each cat's long side, as the editor does.
    for (CombatCatData& c : cats) {
      if (c.m_Bounds.height > c.m_Bounds.width) c.m_Dir = random.Chance(1, 2) ? 0 : 2;
      if (c.m_Bounds.width > c.m_Bounds.height) c.m_Dir = random.Chance(1, 2) ? 1 : 3;
    }
    CombatBoardState board;
    ASSERT_TRUE(CombatSolver::BuildBoard(cats, board));
    std::unordered_set<uint64_t> seen;
    const bool clearable = testing::ClearableByAnyTaps(board, seen);
    const CombatSolveResult result = CombatSolver::Solve(board, {});
    ASSERT_NE(result.verdict, Verdict::Unknown) << "board " << b;
    ASSERT_EQ(result.verdict == Verdict::Solved, clearable) << "board " << b;
    if (clearable) {
      ASSERT_TRUE(Clears(cats, result.taps)) << "board " << b;
      ++solved;
      withSlides += result.taps.size() > cats.size();
    } else {
      ++unsolvable;
    }
  }
  // The sample must exercise both verdicts and solutions that need slides.
  EXPECT_GT(solved, 50);
  EXPECT_GT(unsolvable, 50);
  EXPECT_GE(withSlides, 5);
  std::printf("small boards: %d solved (%d with slides), %d unsolvable\n", solved, withSlides, unsolvable);
}

TEST(CombatSolver, GivesUpWithUnknownWhenTheBudgetRunsOut) {
  CombatSolver::Options tight;
  tight.maxNodes = 0;
  const CombatSolveResult result = CombatSolver::Solve(RingNeedingASlide(), tight);
  EXPECT_EQ(result.verdict, Verdict::Unknown);
}

}  // namespace
}  // namespace meowt
