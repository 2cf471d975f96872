#pragma once

#include <cstdint>

#include "puzzle/core/RectInt.h"

namespace meowt {

// The stored form of a cat's rectangle inside a level text; converts to the in-memory
// RectInt with the same four values.
struct FixRectInt {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;

  // An all-zero rectangle.
  FixRectInt() = default;
  // Sets the four fields.
  FixRectInt(int32_t x_, int32_t y_, int32_t width_, int32_t height_) : x(x_), y(y_), width(width_), height(height_) {}
  // Builds the stored form of an in-memory rectangle.
  explicit FixRectInt(const RectInt& r) : x(r.x), y(r.y), width(r.width), height(r.height) {}

  // The in-memory rectangle with the same four values.
  RectInt ToRectInt() const { return RectInt{x, y, width, height}; }

  // Whether all four fields are equal.
  friend bool operator==(const FixRectInt&, const FixRectInt&) = default;
};

}  // namespace meowt
