#pragma once

#include <cstdint>

namespace Table {

// Three 32-bit integers read from an "x,y,z" cell.
struct Vector3Int {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t z = 0;

  constexpr bool operator==(const Vector3Int&) const = default;
};

}  // namespace Table
