#pragma once

namespace meowt {

// Whether a cat is on the board (None) or leaving / being removed (Match: no obstacle, not tappable).
enum class CombatCatMatchEnum { None = 0, Match = 1 };

}  // namespace meowt
