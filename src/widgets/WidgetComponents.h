#pragma once

namespace meowt {

// Registers the reusable controls' prefab components under their class names. Called once by
// app/'s RegisterGameComponents (and by tests) before any prefab loads.
void RegisterWidgetComponents();

}  // namespace meowt
