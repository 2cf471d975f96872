#pragma once

namespace meowt {

// Whether a cat's slide is being animated.
enum class CombatCatMoveEnum { None = 0, Move = 1 };

}  // namespace meowt
