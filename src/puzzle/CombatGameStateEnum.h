#pragma once

namespace meowt {

// The level's state: playing, paused (the pause dialog is open) or won.
enum class CombatGameStateEnum { None = 0, Pause = 1, GameOver = 2 };

}  // namespace meowt
