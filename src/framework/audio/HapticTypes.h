#pragma once

namespace Framework {

// Haptic pulse kinds the game asks for, by number (the numbers of the device haptics service).
enum class HapticTypes { Selection = 0, Success = 1, Warning = 2, Failure = 3, LightImpact = 4, MediumImpact = 5, HeavyImpact = 6 };

}  // namespace Framework
