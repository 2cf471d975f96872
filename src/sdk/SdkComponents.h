#pragma once

namespace sdk {

// Registers the SDK stand-ins' prefab components (the local advert's view) under their class
// names. Called once by app/'s RegisterGameComponents (and by tests) before any prefab loads.
void RegisterSdkComponents();

}  // namespace sdk
