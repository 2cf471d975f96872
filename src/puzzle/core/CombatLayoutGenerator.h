#pragma once

#include <vector>

#include "puzzle/core/CombatCatData.h"
#include "puzzle/core/CombatRandom.h"
#include "puzzle/core/RectInt.h"

namespace meowt {

// Settings of one generated layout.
struct CombatLayoutOptions {
  int catCount = 20;  // cats to keep
  int gridMin = -20;  // lowest cell coordinate on both axes
  int gridMax = 19;   // highest cell coordinate on both axes
  // Shape of the kept region, as half-extents along the two diagonals of the board as shown
  // turned by 45 degrees (x - y across the screen, x + y up it); the screen's board area is
  // 980 x 1350, so this keeps the most cats for a given scale.
  int acrossExtent = 980;
  int upExtent = 1350;
  // Weight of a longer blocking chain when choosing the next cat in solution order (0 = none).
  int chainBias = 4;
  // Chance in 100 of taking a random candidate instead of the best one.
  int wildness = 20;
};

// A generated level layout: cats in list order and one solution (list indices in tap order)
// in which every cat is free when its turn comes.
struct CombatLayout {
  std::vector<CombatCatData> cats;
  std::vector<int> solution;
};

// Builds level layouts from a seeded stream: a near-perfect random tiling of 1 x 2 cats over the
// grid, the cats nearest the centre kept, then directions fixed in solution order (each step
// picks a remaining cat with an exit clear of the other remaining cats, preferring exits that
// run into cats already placed in the order, so that it starts blocked behind them).
class CombatLayoutGenerator {
public:
  // A near-perfect random tiling of the whole grid by 1 x 2 rectangles, in random order.
  static std::vector<RectInt> MakeTiling(CombatRandom& random, int gridMin, int gridMax);
  // The `count` rectangles nearest the centre of the grid in the board's shown shape.
  static std::vector<RectInt> KeepNearestCentre(CombatRandom& random, std::vector<RectInt> rects, int count, int acrossExtent,
                                                int upExtent);
  // Fixes directions in solution order; rectangles that can find no clear exit are dropped.
  static CombatLayout AssignDirections(CombatRandom& random, const std::vector<RectInt>& rects, const CombatLayoutOptions& options);
  // The three steps in a row, the list order shuffled so that it does not give the solution away.
  static CombatLayout Generate(CombatRandom& random, const CombatLayoutOptions& options);
};

}  // namespace meowt
