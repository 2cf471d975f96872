#pragma once

namespace meowt {

// Registers the home layer's prefab components (the loading panel, the transition panel, the
// home root panel and the home dialogs) with the prefab loader, so that prefabs naming them
// can be loaded. Called once by the game's component registration, before any panel opens.
void RegisterHomeComponents();

}  // namespace meowt
