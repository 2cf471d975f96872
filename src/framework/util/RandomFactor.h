#pragma once

#include <cstdint>

namespace Framework {

// One random stream of RandomUtils: its seed, its current state and how many values it has
// given since it was last reset.
struct RandomFactor {
  // The seed the stream was started with.
  std::int64_t iR = 0;
  // The current state.
  std::int64_t r = 0;
  // Values drawn since the last reset.
  std::int64_t p = 0;
};

}  // namespace Framework
