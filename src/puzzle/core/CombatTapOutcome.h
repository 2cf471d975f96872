#pragma once

namespace meowt {

// What one tap did under the no-prop rules.
struct CombatTapOutcome {
  bool tapped = false;  // false for an unknown, leaving or sliding cat (the tap is ignored)
  bool left = false;    // the cat was free: it is leaving and runs 14 cells off the board
  int moved = 0;        // cells slid (14 for a leaving cat; 0 when FullBlocked)
};

}  // namespace meowt
