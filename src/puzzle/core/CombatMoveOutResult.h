#pragma once

namespace meowt {

// Answer of the way-out test: either the cat is free (step 0), or `step` (1 to 30) is the first
// sweep step whose swept rectangle meets another cat; a tap then slides it step - 1 cells.
struct CombatMoveOutResult {
  bool free = true;
  int step = 0;

  // Whether both fields are equal.
  friend bool operator==(const CombatMoveOutResult&, const CombatMoveOutResult&) = default;
};

}  // namespace meowt
