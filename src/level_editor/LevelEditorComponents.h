#pragma once

namespace meowt {

// Registers the level editor's prefab components (the screen, its grid cells, cat views and
// size selector) under their class names. Called by app/'s RegisterGameComponents.
void RegisterLevelEditorComponents();

}  // namespace meowt
