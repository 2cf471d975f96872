#pragma once

namespace meowt {

// Connects the lower layers' hooks to the game's services at start-up, before anything logs
// or vibrates: the rules core's and the SDKs' logs go to the engine log, the vibration
// manager pulses through the device haptics service, and the desktop share bridge shows its
// message as a toast. Called once by main().
void ConnectGameServices();

}  // namespace meowt
