#pragma once

#include <cstdint>

namespace Table {

// A pair of 32-bit integers read from an "x,y" cell (a click area's width and height).
struct Vector2Int {
  std::int32_t x = 0;
  std::int32_t y = 0;

  constexpr bool operator==(const Vector2Int&) const = default;
};

}  // namespace Table
