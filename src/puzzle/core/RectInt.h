#pragma once

#include <algorithm>
#include <cstdint>

namespace meowt {

// An integer rectangle of cells: x, y, width, height. With positive sizes it covers the cells
// x .. x + width - 1 and y .. y + height - 1. The corners are computed in 64 bits, so no
// field value can overflow them.
struct RectInt {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;

  // The smaller x edge, min(x, x + width).
  int64_t XMin() const { return std::min<int64_t>(x, int64_t{x} + width); }
  // The larger x edge, max(x, x + width).
  int64_t XMax() const { return std::max<int64_t>(x, int64_t{x} + width); }
  // The smaller y edge, min(y, y + height).
  int64_t YMin() const { return std::min<int64_t>(y, int64_t{y} + height); }
  // The larger y edge, max(y, y + height).
  int64_t YMax() const { return std::max<int64_t>(y, int64_t{y} + height); }
  // Whether the cell (cx, cy) lies inside the rectangle.
  bool ContainsCell(int64_t cx, int64_t cy) const { return cx >= XMin() && cx < XMax() && cy >= YMin() && cy < YMax(); }

  // Whether all four fields are equal.
  friend bool operator==(const RectInt&, const RectInt&) = default;
};

}  // namespace meowt
