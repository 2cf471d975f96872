/*
 * Works out how large a level's board is shown. The cats' cell rectangles are scaled to UI units,
 * turned by the grid angle and enclosed in one upright box, whose size then decides the scale. All
 * of it is pure calculation with no stored state.
 */
#include "puzzle/core/CombatBoardFit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "puzzle/core/CombatConst.h"

namespace meowt {

CombatBoardBox CombatBoardFit::CalculateTotalBounds(const std::vector<RectInt>& rects) {
  if (rects.empty()) return {};
  const double angle = CombatConst::GridRotationAngle * std::acos(-1.0) / 180.0;
  const double c = std::cos(angle), s = std::sin(angle);
  // Starts inside out, so the first corner replaces all four limits.
  CombatBoardBox box{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
                     std::numeric_limits<double>::lowest()};
  for (const RectInt& r : rects) {
    const double xs[2] = {static_cast<double>(r.XMin()) * CombatConst::GirdSize, static_cast<double>(r.XMax()) * CombatConst::GirdSize};
    const double ys[2] = {static_cast<double>(r.YMin()) * CombatConst::GirdSize, static_cast<double>(r.YMax()) * CombatConst::GirdSize};
    for (double x : xs) {
      for (double y : ys) {
        // Turns the corner about the origin. At 45 degrees a single 75-unit cell needs a box about
        // 106 wide, so boxing before the turn would come out too small.
        const double tx = x * c - y * s, ty = x * s + y * c;
        box.xMin = std::min(box.xMin, tx);
        box.xMax = std::max(box.xMax, tx);
        box.yMin = std::min(box.yMin, ty);
        box.yMax = std::max(box.yMax, ty);
      }
    }
  }
  return box;
}

double CombatBoardFit::CalculateOptimalScale(const CombatBoardBox& box) {
  const double w = box.Width(), h = box.Height();
  if (!(w > 0) && !(h > 0)) return 1.0;
  double scale = std::numeric_limits<double>::max();
  // A flat side is left out, which avoids dividing by zero.
  if (w > 0) scale = std::min(scale, AreaWidth / w);
  if (h > 0) scale = std::min(scale, AreaHeight / h);
  // A 1960 x 1350 box gives min(0.5, 1) = 0.5; a 490 x 450 box gives 2, cut to MaxScale, 1.92.
  return scale < MinScale ? MinScale : std::min(scale, MaxScale);
}

double CombatBoardFit::CalculateLevelScale(const std::vector<CombatCatData>& cats) {
  std::vector<RectInt> rects;
  rects.reserve(cats.size());
  for (const CombatCatData& cat : cats) rects.push_back(cat.m_Bounds.ToRectInt());
  return CalculateOptimalScale(CalculateTotalBounds(rects));
}

}  // namespace meowt
