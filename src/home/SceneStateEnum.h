#pragma once

#include <cstdint>

namespace meowt {

// Which part of the game is active: None before start, Home while the home screen is up and
// interactive, Loading while the loading panel or a transition runs, Game while a level plays.
enum class SceneStateEnum : std::int32_t { None = 0, Home = 1, Loading = 2, Game = 3 };

}  // namespace meowt
