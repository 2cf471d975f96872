#pragma once

#include <cstdint>

namespace meowt {

// A small seeded random stream (xoshiro256**, seeded through splitmix64) whose values are the
// same on every platform and compiler, so that generated levels can be reproduced exactly.
class CombatRandom {
public:
  // Starts the stream from `seed`.
  explicit CombatRandom(uint64_t seed);
  // The next 64 random bits.
  uint64_t Next();
  // A uniform integer in [lo, hi); lo when the range is empty.
  int Range(int lo, int hi);
  // True with probability numerator / denominator.
  bool Chance(int numerator, int denominator) { return Range(0, denominator) < numerator; }

private:
  uint64_t m_State[4];
};

}  // namespace meowt
