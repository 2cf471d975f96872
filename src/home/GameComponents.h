#pragma once

namespace meowt {

// Registers every prefab component of the engine, the framework and the game, so that any
// shipped prefab can be instantiated. Called at start-up and by the data tests.
void RegisterGameComponents();

}  // namespace meowt
