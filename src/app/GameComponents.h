#pragma once

namespace meowt {

// Registers every prefab component of the game by asking each layer to register its own
// (framework, widgets, SDKs, the combat screen, the level editor), and with `withDevDrivers`
// the developer drivers' too, so that any shipped prefab can be instantiated. Called at
// start-up (with the drivers in test builds) and by the tests.
void RegisterGameComponents(bool withDevDrivers);

}  // namespace meowt
