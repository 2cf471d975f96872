/*
 * Keeps numbered pseudo-random streams in one static map and turns their states into fractions,
 * bounded integers, weighted picks and groups of distinct indices. Each draw goes through Step,
 * which changes the stored state and counts the draw, so the number and order of calls on a stream
 * decide what it gives next. Seed a stream with SetRandomFactor before drawing from it. Nothing
 * locks the map.
 */
#include "framework/util/RandomUtils.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace Framework {
namespace {

// 2^-31, written the way the game has always written it; as a float it is exactly 2^-31.
constexpr float kFractionScale = 4.656613e-10f;
static_assert(kFractionScale == 1.0f / 2147483648.0f);

}  // namespace

std::map<int, RandomFactor> RandomUtils::factorToIndexDic;

// The reference points into the map; std::map keeps it valid while other streams are added, until
// this entry is erased.
RandomFactor& RandomUtils::Stream(int index) {
  auto it = factorToIndexDic.find(index);
  if (it == factorToIndexDic.end()) {
    // Drawing from a stream nobody seeded is a bug in the caller; give it a fixed seed so the
    // game goes on and the draw stays reproducible.
    engine::Log::Error("RandomUtils: stream " + std::to_string(index) + " was never seeded; seeding it with 1");
    it = factorToIndexDic.emplace(index, RandomFactor{1, 1, 0}).first;
  }
  return it->second;
}

std::int64_t RandomUtils::Step(RandomFactor& factor) {
  const std::int64_t r = factor.r;
  // floor rounds a negative quotient down while % keeps the sign, so state -1 has quotient -1 and
  // remainder -1 and steps to 2836.
  const auto quotient = static_cast<std::int64_t>(std::floor(static_cast<double>(r) / static_cast<double>(MEDIAN_VALUE)));
  // State 1 gives 16807 * 2 - 0 = 33614. A state in 0 to MAX_VALUE leads to one in 1 to MAX_VALUE
  // once the next line has lifted zero and negative results.
  std::int64_t t = MODEL_VALUE * ((r % MEDIAN_VALUE) + 1) - OFFSET_VALUE * quotient;
  if (t <= 0) t += MAX_VALUE;
  factor.r = t;
  ++factor.p;
  return t;
}

void RandomUtils::SetRandomFactor(std::int64_t factor, std::int64_t step, int index) {
  factorToIndexDic.insert_or_assign(index, RandomFactor{factor, factor, 0});
  ExecuteTargetStep(step, index);
}

// Rewinds to the seed first, so passing an earlier value of `p` brings back the state the stream
// had then.
void RandomUtils::ExecuteTargetStep(std::int64_t step, int index) {
  RandomFactor& factor = Stream(index);
  factor.r = factor.iR;
  factor.p = 0;
  for (std::int64_t i = 0; i < step; ++i) Step(factor);
}

std::int64_t RandomUtils::GetOriginUint(int index) { return Step(Stream(index)); }

float RandomUtils::StateToFraction(std::int64_t state) { return static_cast<float>(state % 2147483648LL) * kFractionScale; }

float RandomUtils::GetNext(int index) { return StateToFraction(GetOriginUint(index)); }

int RandomUtils::GetRandomInt(int min, int max, int index) {
  const float product = GetRandom(index) * static_cast<float>(static_cast<std::int64_t>(max) - min);
  // Floor matters for reversed bounds: min 5, max 0 and fraction 0.5 give -2.5, floored to -3, so
  // the result is 2.
  const double floored = std::floor(static_cast<double>(product));
  std::int64_t result = static_cast<std::int64_t>(min) + static_cast<std::int64_t>(floored);
  if (min < max) {
    if (result > static_cast<std::int64_t>(max) - 1) result = static_cast<std::int64_t>(max) - 1;
    if (result < min) result = min;
  } else if (min > max) {
    // Reversed bounds (GetRandomGroup draws this way) give max … min - 1; stay inside max … min.
    if (result < max) result = max;
    if (result > min) result = min;
  }
  return static_cast<int>(result);
}

int RandomUtils::GetIndexByWeight(std::span<const float> weights, int index) {
  float sum = 0.0f;
  for (const float w : weights) sum += w;
  // The draw happens even for an empty list, so the stream still advances by one.
  const float x = GetRandom(index);
  float running = 0.0f;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    running += weights[i];
    if (sum * x < running) return static_cast<int>(i);
  }
  return static_cast<int>(weights.size()) - 1;
}

int RandomUtils::GetIndexByWeight(std::span<const int> weights, int index) {
  // Summed in 64 bits so that large weights cannot overflow an int total.
  std::int64_t sum = 0;
  for (const int w : weights) sum += w;
  const float x = GetRandom(index);
  float running = 0.0f;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    running += static_cast<float>(weights[i]);
    if (static_cast<float>(sum) * x < running) return static_cast<int>(i);
  }
  return static_cast<int>(weights.size()) - 1;
}

std::vector<int> RandomUtils::GetRandomGroup(int limitCount, int nums, int index) {
  std::vector<int> result;
  if (limitCount <= 0 || nums < 0) return result;
  if (nums > limitCount) nums = limitCount;
  std::vector<int> pool(static_cast<std::size_t>(limitCount));
  for (int i = 0; i < limitCount; ++i) pool[static_cast<std::size_t>(i)] = i;
  const int stop = nums == 0 ? 0 : limitCount - nums;
  result.reserve(static_cast<std::size_t>(limitCount - stop));
  for (int k = limitCount - 1; k >= stop; --k) {
    const int j = GetRandomInt(k, 0, index);
    result.push_back(pool[static_cast<std::size_t>(j)]);
    // Moves the chosen index behind the range of later draws, which keeps the results distinct.
    std::swap(pool[static_cast<std::size_t>(j)], pool[static_cast<std::size_t>(k)]);
  }
  return result;
}

RandomFactor RandomUtils::GetFactor(int index) {
  const auto it = factorToIndexDic.find(index);
  return it == factorToIndexDic.end() ? RandomFactor{} : it->second;
}

}  // namespace Framework
