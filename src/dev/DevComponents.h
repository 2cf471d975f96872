#pragma once

namespace meowt {

// Registers the developer drivers' prefab components (the GM panel) under their class names.
// Test builds only: app/ calls it when the build is in test mode, and the tests call it.
void RegisterDevComponents();

}  // namespace meowt
