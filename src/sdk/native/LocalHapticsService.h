#pragma once

#include "sdk/native/IHapticsService.h"

namespace sdk {

// Desktop stand-in: a desktop has no vibrator, so a pulse only writes a line to the game
// log in test builds.
class LocalHapticsService final : public IHapticsService {
public:
  void Init() override {}
  void Pulse(HapticTypes type) override;
};

}  // namespace sdk
