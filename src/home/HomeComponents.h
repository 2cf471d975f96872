#pragma once

namespace meowt {

// Registers the prefab components of the home layer (its panels and dialogs) by name, so that
// prefabs naming them can be loaded. Called once by app/ at start-up, before any panel opens.
void RegisterHomeComponents();

}  // namespace meowt
