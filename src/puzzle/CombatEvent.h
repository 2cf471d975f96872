#pragma once

namespace meowt {

// Event keys of the level (no payload). The flip key has the grab key's text on purpose: a
// change of either count is one event, and both buttons listen to it.
struct CombatEvent {
  static constexpr const char* CombatEventChangeClearCount = "CombatEventChangeClearCount";
  static constexpr const char* CombatEventChangeShuffleCount = "CombatEventChangeShuffleCount";
  static constexpr const char* CombatEventChangeGrabCount = "CombatEventChangeGrabCount";
  static constexpr const char* CombatEventChangeFlipCount = "CombatEventChangeGrabCount";
};

}  // namespace meowt
