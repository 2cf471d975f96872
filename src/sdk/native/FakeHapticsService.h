#pragma once

#include <vector>

#include "sdk/native/IHapticsService.h"

namespace sdk {

// Records every pulse, for tests.
class FakeHapticsService final : public IHapticsService {
public:
  void Init() override { ++inits; }
  void Pulse(HapticTypes type) override { pulses.push_back(type); }

  int inits = 0;
  std::vector<HapticTypes> pulses;
};

}  // namespace sdk
