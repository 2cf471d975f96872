#pragma once

#include <cstdint>

namespace meowt {

// Which part of the game is active.
enum class SceneStateEnum : std::int32_t { None = 0, Home = 1, Loading = 2, Game = 3 };

// The process-wide scene state (static; nothing saved). The level's statistics count time only
// while it is Game.
class GameSceneManager {
public:
  // The current scene state; None before start.
  static SceneStateEnum GetSceneState() { return SceneState; }
  // Sets the scene state (the start-up flow, scene changes, tests).
  static void SetSceneState(SceneStateEnum state) { SceneState = state; }

private:
  static inline SceneStateEnum SceneState = SceneStateEnum::None;
};

}  // namespace meowt
