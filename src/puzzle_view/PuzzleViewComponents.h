#pragma once

namespace meowt {

// Registers the combat screen's prefab components (the screen, cat and block views, prop
// buttons, in-level dialogs) and level play's manager under their class names. Called once by
// app/'s RegisterGameComponents (and by tests) before any prefab loads.
void RegisterPuzzleViewComponents();

}  // namespace meowt
