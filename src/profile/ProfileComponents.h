#pragma once

namespace meowt {

// Registers the profile layer's prefab components (the settings, sign-in, name and avatar
// dialogs and the avatar item) with the prefab loader. Called once by the game's component
// registration, before any panel opens.
void RegisterProfileComponents();

}  // namespace meowt
