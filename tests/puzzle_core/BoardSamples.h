#pragma once

#include <cmath>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "puzzle/core/CombatBoardState.h"
#include "puzzle/core/CombatCatData.h"
#include "puzzle/core/CombatLayoutGenerator.h"
#include "puzzle/core/CombatRandom.h"

namespace meowt::testing {

// A dense random board of about `count` cats covering about 80% of a square area: a random
// tiling of 1 x 2 cats with random directions (sideways ones sweep two cells wide), some cut to
// 1 x 1. Not meant to be solvable.
inline std::vector<CombatCatData> MakeDenseBoard(CombatRandom& random, int count) {
  const int side = static_cast<int>(std::ceil(std::sqrt(2.0 * count / 0.8)));
  const int lo = -side / 2;
  std::vector<RectInt> tiling = CombatLayoutGenerator::MakeTiling(random, lo, lo + side - 1);
  std::vector<CombatCatData> cats;
  for (const RectInt& r : tiling) {
    if (static_cast<int>(cats.size()) >= count) break;
    RectInt cat = r;
    if (random.Chance(1, 10)) cat.width = cat.height = 1;
    cats.push_back({FixRectInt(cat), random.Range(0, 4)});
  }
  return cats;
}

// Random cats of sizes 1 to 3 anywhere in a small area, overlapping each other freely.
inline std::vector<CombatCatData> MakeOverlappingBoard(CombatRandom& random, int count) {
  const int side = static_cast<int>(std::ceil(std::sqrt(2.0 * count))) + 2;
  std::vector<CombatCatData> cats;
  for (int i = 0; i < count; ++i) {
    const FixRectInt r(random.Range(-side, side), random.Range(-side, side), random.Range(1, 4), random.Range(1, 4));
    cats.push_back({r, random.Range(0, 4)});
  }
  return cats;
}

// Every tap sequence, with no shortcut: the reference for small boards (`seen` holds the
// states already tried).
inline bool ClearableByAnyTaps(const CombatBoardState& board, std::unordered_set<uint64_t>& seen) {
  if (board.GetCatCount() == 0) return true;
  if (!seen.insert(board.GetStateHash()).second) return false;
  for (int id = 0; id < board.GetIdLimit(); ++id) {
    if (!board.Contains(id) || board.GetBlockState(id) == CombatCatBlockStateEnum::FullBlocked) continue;
    CombatBoardState next = board;
    next.TapAndSettle(id);
    if (ClearableByAnyTaps(next, seen)) return true;
  }
  return false;
}

}  // namespace meowt::testing
