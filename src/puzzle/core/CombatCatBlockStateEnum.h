#pragma once

namespace meowt {

// Result of a cat's block check: what a tap on it would do.
enum class CombatCatBlockStateEnum {
  None = 0,         // the cat is leaving (no longer an obstacle, no longer tappable)
  CanMatch = 1,     // nothing ahead within reach: a tap sends it off the board
  CanMove = 2,      // another cat is ahead with at least one free cell before it
  FullBlocked = 3,  // the cell directly ahead is taken: the cat cannot move at all
};

}  // namespace meowt
