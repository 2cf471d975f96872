#pragma once

namespace meowt {

// Animation names inside the cat skeleton assets.
struct CombatAniConst {
  // The cat waits on the board.
  static constexpr const char* IdleAnimation = "idle";
  // The cat bumps into another cat.
  static constexpr const char* HitAnimation = "hit";
  // The cat slides.
  static constexpr const char* RunAnimation = "run";
  // The cat runs off the board.
  static constexpr const char* MatchAnimation = "run2";
};

}  // namespace meowt
