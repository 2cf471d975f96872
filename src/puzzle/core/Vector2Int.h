#pragma once

#include <cstdint>

namespace meowt {

// An integer pair (a cell, a position or a cat's (across, along) size); a plain value.
struct Vector2Int {
  int32_t x = 0;
  int32_t y = 0;

  // Whether both fields are equal.
  friend bool operator==(const Vector2Int&, const Vector2Int&) = default;
};

}  // namespace meowt
