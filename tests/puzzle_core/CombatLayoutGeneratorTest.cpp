/*
 * Checks the generator's promises: a tiling with few holes, layouts that pass the level validator,
 * and a solution order that empties the board. The order is proved by replaying it on a real
 * CombatBoardState. Results depend on the seed, so fixed seeds make failures repeatable.
 */
#include <gtest/gtest.h>

#include <vector>

#include "puzzle/core/CombatBoardIndex.h"
#include "puzzle/core/CombatLayoutGenerator.h"
#include "puzzle/core/CombatLevelValidator.h"
#include "puzzle/core/CombatSolver.h"

namespace meowt {
namespace {

TEST(CombatLayoutGenerator, TilingIsNearPerfect) {
  CombatRandom random(5);
  const std::vector<RectInt> tiling = CombatLayoutGenerator::MakeTiling(random, -20, 19);
  // 1,600 cells: at most 5% left as single holes.
  EXPECT_GE(tiling.size(), 760u);
  CombatData level;
  // The direction follows the tile's long side.
  for (const RectInt& r : tiling) level.m_GameCatDataLists.push_back({FixRectInt(r), r.height > 1 ? 0 : 1});
  CombatLevelRules rules;
  rules.minScale = 0;
  EXPECT_TRUE(CombatLevelValidator::Validate(level, rules).empty());
}

TEST(CombatLayoutGenerator, LayoutIsValidAndItsOrderIsASolution) {
  for (int count : {5, 40, 160}) {
    CombatRandom random(static_cast<uint64_t>(count));
    CombatLayoutOptions options;
    options.catCount = count;
    const CombatLayout layout = CombatLayoutGenerator::Generate(random, options);
    ASSERT_EQ(static_cast<int>(layout.cats.size()), count);
    EXPECT_TRUE(CombatLevelValidator::Validate(CombatData{1, layout.cats}, CombatLevelRules{}).empty());
    // Every cat is free when its turn in the order comes.
    CombatBoardState board;
    ASSERT_TRUE(CombatSolver::BuildBoard(layout.cats, board));
    int blockedAtStart = 0;
    for (int id = 0; id < count; ++id) blockedAtStart += board.GetBlockState(id) != CombatCatBlockStateEnum::CanMatch;
    for (int id : layout.solution) {
      // Checked before the tap, since tapping a blocked cat would merely slide it and hide a wrong
      // order.
      ASSERT_TRUE(board.IsCanMoveOut(id, false).free) << "cat " << id << " of " << count;
      board.TapAndSettle(id);
    }
    EXPECT_EQ(board.GetCatCount(), 0);
    if (count >= 40) {
      EXPECT_GT(blockedAtStart, count * 3 / 4) << "most cats start blocked";
    }
  }
}

TEST(CombatLayoutGenerator, SameSeedSameLayout) {
  CombatLayoutOptions options;
  options.catCount = 60;
  // Generating advances a generator, so the repeat needs a second one with the same seed.
  CombatRandom a(99), b(99), c(100);
  const CombatLayout first = CombatLayoutGenerator::Generate(a, options);
  EXPECT_EQ(first.cats, CombatLayoutGenerator::Generate(b, options).cats);
  EXPECT_NE(first.cats, CombatLayoutGenerator::Generate(c, options).cats);
}

}  // namespace
}  // namespace meowt
