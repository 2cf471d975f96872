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
// +45 degrees, boxed, and scaled to fit the 980 x 1350 board area. A board that fits with room
// to spare grows, but only until a cell is a comfortable touch target (MaxScale): at scale 1 a
// small early board is a few centimetres across with cats too small to tap with confidence,
// while a dense board keeps the scale that fits it.
class CombatBoardFit {
public:
  // Width of the screen's board area in UI units.
  static constexpr double AreaWidth = 980;
  // Height of the screen's board area in UI units.
  static constexpr double AreaHeight = 1350;
  // Smallest scale the board is ever given.
  static constexpr double MinScale = 0.1;
  // UI units of one cell at scale 1.
  static constexpr double CellUnits = 75;
  // A comfortable touch target in UI units: 48 dp, with the 1080-unit-wide reference canvas
  // spanning a 360 dp wide phone (3 units a dp).
  static constexpr double TouchTargetUnits = 48 * 3;
  // Largest scale a board is given: a cell (a cat's short side) as wide as a touch target.
  static constexpr double MaxScale = TouchTargetUnits / CellUnits;

  // The box enclosing every corner of every cat after the turn; the zero box at the origin for
  // no cats.
  static CombatBoardBox CalculateTotalBounds(const std::vector<RectInt>& rects);
  // The scale that fits `box` into the board area: min(980 / width, 1350 / height), at least
  // MinScale and at most MaxScale (1 for a zero-size box).
  static double CalculateOptimalScale(const CombatBoardBox& box);
  // The scale a level's cats are shown at.
  static double CalculateLevelScale(const std::vector<CombatCatData>& cats);
};

}  // namespace meowt
