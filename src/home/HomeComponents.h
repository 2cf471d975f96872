#pragma once

namespace meowt {

// Registers the home flow's prefab components (the loading panel, the transition panel and
// the home root panel) with the prefab loader. Called by the game's component registration.
void RegisterHomeComponents();

}  // namespace meowt
