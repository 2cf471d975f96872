#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "BoardSamples.h"
#include "puzzle/core/CombatLevelDifficulty.h"

namespace meowt {
namespace {

struct DifficultyCase {
  std::string name;
  std::vector<CombatCatData> cats;
  int freeAtStart, peelDepth, slides, stuckPoints, movableAtFirst, wrongAtFirst;
  int randomWins, carefulWins;  // out of 50 games
};

class CombatLevelDifficultyCases : public ::testing::TestWithParam<DifficultyCase> {};

TEST_P(CombatLevelDifficultyCases, MeasuresTheBoard) {
  const DifficultyCase& c = GetParam();
  CombatLevelDifficulty::Options options;
  options.runs = 50;
  const CombatDifficulty d = CombatLevelDifficulty::Measure(c.cats, options);
  ASSERT_TRUE(d.solved);
  EXPECT_EQ(d.freeAtStart, c.freeAtStart);
  EXPECT_EQ(d.peelDepth, c.peelDepth);
  EXPECT_EQ(d.slides, c.slides);
  ASSERT_EQ(static_cast<int>(d.stuck.size()), c.stuckPoints);
  if (c.stuckPoints > 0) {
    EXPECT_EQ(d.stuck[0].movable, c.movableAtFirst);
    EXPECT_EQ(d.stuck[0].wrong, c.wrongAtFirst);
  }
  EXPECT_EQ(d.runs, 50);
  EXPECT_EQ(d.randomWins, c.randomWins);
  EXPECT_EQ(d.carefulWins, c.carefulWins);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, CombatLevelDifficultyCases,
    ::testing::Values(
        // Three cats in one column, each behind the next: three rounds, nothing to get wrong.
        DifficultyCase{"ChainOfThree",
                       {{FixRectInt(0, 0, 1, 2), 0}, {FixRectInt(0, 2, 1, 2), 0}, {FixRectInt(0, 4, 1, 2), 0}},
                       1,
                       3,
                       0,
                       0,
                       0,
                       0,
                       50,
                       50},
        // A ring in which every cat is blocked by the next: one stuck point, where every cat has
        // room to slide and each slide opens the ring (no wrong choice).
        DifficultyCase{
            "RingWithOneSlide",
            {{FixRectInt(0, 0, 2, 1), 1}, {FixRectInt(3, -1, 1, 2), 0}, {FixRectInt(3, 3, 2, 1), 3}, {FixRectInt(0, 2, 1, 2), 2}},
            0,
            4,
            1,
            1,
            4,
            0,
            50,
            50}),
    [](const ::testing::TestParamInfo<DifficultyCase>& info) { return info.param.name; });

// On small random boards the wrong slides at each stuck point are exactly those after which no
// tap sequence at all clears the board, and a first stuck point with only wrong slides loses
// every careful game.
TEST(CombatLevelDifficulty, WrongSlidesAgreeWithExhaustiveSearch) {
  CombatRandom random(91);
  int stuckPoints = 0, wrongSlides = 0, checked = 0;
  for (int b = 0; b < 3000; ++b) {
    std::vector<CombatCatData> cats = testing::MakeDenseBoard(random, random.Range(4, 10));
    for (CombatCatData& c : cats) {
      if (c.m_Bounds.height > c.m_Bounds.width) c.m_Dir = random.Chance(1, 2) ? 0 : 2;
      if (c.m_Bounds.width > c.m_Bounds.height) c.m_Dir = random.Chance(1, 2) ? 1 : 3;
    }
    CombatLevelDifficulty::Options options;
    options.runs = 20;
    options.seed = static_cast<uint64_t>(b) + 1;
    const CombatDifficulty d = CombatLevelDifficulty::Measure(cats, options);
    if (!d.solved) continue;
    ++checked;
    // Replay to the first stuck point and compare each slide with the exhaustive reference.
    CombatBoardState board;
    ASSERT_TRUE(CombatSolver::BuildBoard(cats, board));
    CombatSolver::SendOffFreeCats(board, nullptr);
    if (board.GetCatCount() == 0) {
      EXPECT_TRUE(d.stuck.empty()) << "board " << b;
      EXPECT_EQ(d.carefulWins, d.runs) << "board " << b;
      continue;
    }
    ASSERT_FALSE(d.stuck.empty()) << "board " << b;
    int wrong = 0, movable = 0;
    for (int id : CombatLevelDifficulty::MovableCats(board, false)) {
      ++movable;
      CombatBoardState after = board;
      after.TapAndSettle(id);
      std::unordered_set<uint64_t> seen;
      wrong += testing::ClearableByAnyTaps(after, seen) ? 0 : 1;
    }
    ++stuckPoints;
    wrongSlides += wrong;
    EXPECT_EQ(d.stuck[0].movable, movable) << "board " << b;
    EXPECT_EQ(d.stuck[0].wrong, wrong) << "board " << b;
    if (wrong == movable) {
      EXPECT_EQ(d.carefulWins, 0) << "board " << b;
    }
  }
  EXPECT_GT(checked, 50);
  EXPECT_GT(stuckPoints, 5);
  EXPECT_GT(wrongSlides, 0);
}

}  // namespace
}  // namespace meowt
