#pragma once

#include <cstdint>

#include "puzzle/core/FixRectInt.h"

namespace meowt {

// One cat of a stored level: the cells it covers and the direction it faces (0 up, 1 right,
// 2 down, 3 left).
struct CombatCatData {
  FixRectInt m_Bounds;
  int32_t m_Dir = 0;

  // Whether rectangle and direction are equal.
  friend bool operator==(const CombatCatData&, const CombatCatData&) = default;
};

}  // namespace meowt
