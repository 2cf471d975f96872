#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "framework/util/RandomFactor.h"

namespace Framework {

// Seedable pseudo-random streams, bit-exact with the game's saved seeds: each level start
// seeds stream 0 and every random choice of the puzzle draws from it, so a logged seed
// replays a level's choices. The step is a variant of the minimal-standard generator
// (multiplier 16807, modulus 2^31 - 1) that multiplies the remainder plus one. Shared static
// state, main thread only.
class RandomUtils {
public:
  static constexpr std::int64_t MAX_VALUE = 2147483647;
  static constexpr std::int64_t MEDIAN_VALUE = 127773;
  static constexpr std::int64_t OFFSET_VALUE = 2836;
  static constexpr std::int64_t MODEL_VALUE = 16807;

  // Replaces stream `index` with a new stream seeded with `factor`, then skips `step` values.
  static void SetRandomFactor(std::int64_t factor, std::int64_t step, int index);
  // Resets the stream to its seed and draws `step` values, discarding them.
  static void ExecuteTargetStep(std::int64_t step, int index);
  // Advances the stream one step and returns the new state.
  static std::int64_t GetOriginUint(int index);
  // One step scaled to a fraction in (0, 1]: the state modulo 2^31 as the nearest float,
  // times 2^-31. The 63 highest states give exactly 1.
  static float GetNext(int index);
  // The fraction GetNext gives for a state (exposed for tests and tools).
  static float StateToFraction(std::int64_t state);
  // The same as GetNext.
  static float GetNextRandomValue(int index) { return GetNext(index); }
  // The same as GetNext.
  static float GetRandom(int index) { return GetNext(index); }
  // `min` + floor(GetRandom * (`max` - `min`)) in float arithmetic. When `min` < `max` the
  // result is kept below `max` (a fraction of exactly 1 would give `max` itself), so it can
  // index an array of `max` - `min` elements.
  static int GetRandomInt(int min, int max, int index);
  // A weighted choice: the first position whose running total exceeds total × GetRandom;
  // the last position when none does (fraction exactly 1); -1 for no weights.
  static int GetIndexByWeight(std::span<const float> weights, int index);
  // The same with integer weights (an integer total).
  static int GetIndexByWeight(std::span<const int> weights, int index);
  // `nums` distinct indices out of 0 … `limitCount` - 1 in the order drawn (0: all of them);
  // `nums` above `limitCount` is taken as `limitCount`.
  static std::vector<int> GetRandomGroup(int limitCount, int nums, int index);

  // Whether stream `index` has been seeded.
  static bool HasStream(int index) { return factorToIndexDic.count(index) != 0; }
  // The stream's current state (a copy; a default one when never seeded).
  static RandomFactor GetFactor(int index);
  // Forgets every stream (tests).
  static void ResetForTests() { factorToIndexDic.clear(); }

private:
  static RandomFactor& Stream(int index);
  static std::int64_t Step(RandomFactor& factor);

  static std::map<int, RandomFactor> factorToIndexDic;
};

}  // namespace Framework
