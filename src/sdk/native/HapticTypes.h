#pragma once

namespace sdk {

// Haptic pulse kinds of the haptics service, by number.
enum class HapticTypes { Selection = 0, Success = 1, Warning = 2, Failure = 3, LightImpact = 4, MediumImpact = 5, HeavyImpact = 6 };

}  // namespace sdk
