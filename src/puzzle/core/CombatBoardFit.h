#pragma once

#include <vector>

#include "puzzle/core/CombatCatData.h"
#include "puzzle/core/RectInt.h"

namespace meowt {

// An axis-aligned box in UI units on the turned board.
struct CombatBoardBox {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;

  // Width of the box.
  double Width() const { return xMax - xMin; }
  // Height of the box.
  double Height() const { return yMax - yMin; }
};

// Fitting the board to the screen: the cats' rectangles in UI units (75 per cell) turned by
// +45 degrees, boxed, and scaled to fit the 980 x 1350 board area without ever enlarging.
class CombatBoardFit {
public:
  // Width of the screen's board area in UI units.
  static constexpr double AreaWidth = 980;
  // Height of the screen's board area in UI units.
  static constexpr double AreaHeight = 1350;
  // Smallest scale the board is ever given.
  static constexpr double MinScale = 0.1;

  // The box enclosing every corner of every cat after the turn; the zero box at the origin for
  // no cats.
  static CombatBoardBox CalculateTotalBounds(const std::vector<RectInt>& rects);
  // The scale that fits `box` into the board area: min(980 / width, 1350 / height), at least
  // 0.1 and at most 1 (1 for a zero-size box).
  static double CalculateOptimalScale(const CombatBoardBox& box);
  // The scale a level's cats are shown at.
  static double CalculateLevelScale(const std::vector<CombatCatData>& cats);
};

}  // namespace meowt
