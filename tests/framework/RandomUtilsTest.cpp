// The seeded random streams: exact states, the fraction, and the draws built on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "framework/util/RandomUtils.h"

namespace {

using Framework::RandomUtils;

// Draws from numbered random streams whose generator state is shared by the whole process, so the
// fixture resets that state around each test. A test seeds a stream with a seed, a count of values
// to skip and the stream's number, then draws from it. Raw states are checked first, then the
// fraction made from a state, then the integer, group and weighted draws that use it. Fixed seeds
// make even the statistical checks repeatable.
class RandomUtilsTest : public ::testing::Test {
protected:
  void SetUp() override { RandomUtils::ResetForTests(); }
  void TearDown() override { RandomUtils::ResetForTests(); }
};

// A seed whose next state is 2^31 - 62, one of the states whose fraction is exactly 1
// (found by solving 16807 * (m + 1) - 2836 * q = 2^31 - 62 for r = 127773 q + m).
constexpr std::int64_t kSeedBeforeFractionOne = 31048879;

// The three raw draws pin the recurrence itself, and p then reads 3 because it counts the draws
// since seeding.
TEST_F(RandomUtilsTest, StatesFollowTheModifiedStep) {
  RandomUtils::SetRandomFactor(1, 0, 0);
  // 16807 * (1 + 1) = 33614; 16807 * (33614 + 1) = 564967305;
  // 564967305 = 127773 * 4421 + 82872, so 16807 * 82873 - 2836 * 4421 = 1380308555.
  EXPECT_EQ(RandomUtils::GetOriginUint(0), 33614);
  EXPECT_EQ(RandomUtils::GetOriginUint(0), 564967305);
  EXPECT_EQ(RandomUtils::GetOriginUint(0), 1380308555);
  EXPECT_EQ(RandomUtils::GetFactor(0).p, 3);

  RandomUtils::SetRandomFactor(1, 0, 0);
  // GetRandom advances the stream one step and divides the new state by 2^31, so it uses up a draw
  // just as GetOriginUint does.
  const float first = RandomUtils::GetRandom(0);
  EXPECT_EQ(first, 33614.0f / 2147483648.0f);
  EXPECT_NEAR(first, 1.5652e-5f, 1e-9f);

  RandomUtils::SetRandomFactor(1, 2, 0);  // two values skipped
  EXPECT_EQ(RandomUtils::GetOriginUint(0), 1380308555);
  // ExecuteTargetStep rewinds to the stored seed before skipping: from seed 1 it drops 33614, so
  // the next draw is the second state, not a continuation of the earlier draws.
  RandomUtils::ExecuteTargetStep(1, 0);  // back to the seed, one skipped
  EXPECT_EQ(RandomUtils::GetOriginUint(0), 564967305);
  EXPECT_EQ(RandomUtils::GetFactor(0).iR, 1);
}

TEST_F(RandomUtilsTest, TheSameSeedGivesTheSameSequenceOnEveryStream) {
  const std::int64_t seed = 1741377600;  // a UTC time stamp, as a level start uses
  RandomUtils::SetRandomFactor(seed, 10, 0);
  RandomUtils::SetRandomFactor(seed, 10, 3);
  std::vector<std::int64_t> a, b;
  // Stream 0 is drained before stream 3 is touched, so equal lists also show that drawing from one
  // stream leaves the other's state alone.
  for (int i = 0; i < 1000; ++i) a.push_back(RandomUtils::GetOriginUint(0));
  for (int i = 0; i < 1000; ++i) b.push_back(RandomUtils::GetOriginUint(3));
  EXPECT_EQ(a, b);
  for (const std::int64_t state : a) {
    EXPECT_GE(state, 1);
    EXPECT_LE(state, 2147483646);
  }
  RandomUtils::SetRandomFactor(seed + 1, 10, 0);
  EXPECT_NE(RandomUtils::GetOriginUint(0), a[0]);
}

TEST_F(RandomUtilsTest, TheHighestStatesGiveExactlyOne) {
  // A float near 2^31 has steps of 128 below it. 2^31 - 64 lies halfway and rounds up to 2^31,
  // giving 1; 2^31 - 65 rounds down to 2^31 - 128, giving less than 1.
  EXPECT_EQ(RandomUtils::StateToFraction(2147483648LL - 64), 1.0f);
  EXPECT_EQ(RandomUtils::StateToFraction(2147483648LL - 2), 1.0f);
  EXPECT_LT(RandomUtils::StateToFraction(2147483648LL - 65), 1.0f);
  EXPECT_EQ(RandomUtils::StateToFraction(1), 1.0f / 2147483648.0f);
}

TEST_F(RandomUtilsTest, GetRandomIntStaysBelowMaxEvenWhenTheFractionIsOne) {
  RandomUtils::SetRandomFactor(kSeedBeforeFractionOne, 0, 0);
  EXPECT_EQ(RandomUtils::GetFactor(0).r, kSeedBeforeFractionOne);
  // Stream 1 gets the same seed so that the fraction can be checked without using up stream 0's
  // draw. The seed is 127773 * 243 + 40, and 16807 * 41 - 2836 * 243 = -61; adding 2^31 - 1 gives
  // 2^31 - 62.
  RandomUtils::SetRandomFactor(kSeedBeforeFractionOne, 0, 1);
  ASSERT_EQ(RandomUtils::GetRandom(1), 1.0f);
  EXPECT_EQ(RandomUtils::GetRandomInt(0, 5, 0), 4) << "5 itself would index past a five-element array";

  RandomUtils::SetRandomFactor(7, 0, 0);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(RandomUtils::GetRandomInt(0, 5, 0));
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));
  // An empty range returns its lower bound.
  EXPECT_EQ(RandomUtils::GetRandomInt(3, 3, 0), 3);
}

TEST_F(RandomUtilsTest, RandomGroups) {
  RandomUtils::SetRandomFactor(12345, 10, 0);
  // A count of 0 asks for all the indices in random order, hence the sort before comparing.
  std::vector<int> all = RandomUtils::GetRandomGroup(5, 0, 0);
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (std::vector<int>{0, 1, 2, 3, 4}));

  for (int round = 0; round < 200; ++round) {
    const std::vector<int> two = RandomUtils::GetRandomGroup(5, 2, 0);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NE(two[0], two[1]);
    for (const int v : two) {
      EXPECT_GE(v, 0);
      EXPECT_LE(v, 4);
    }
  }
  // Replaying the seed replays the group.
  RandomUtils::SetRandomFactor(99, 10, 0);
  const std::vector<int> first = RandomUtils::GetRandomGroup(30, 7, 0);
  RandomUtils::SetRandomFactor(99, 10, 0);
  EXPECT_EQ(RandomUtils::GetRandomGroup(30, 7, 0), first);

  EXPECT_EQ(RandomUtils::GetRandomGroup(3, 9, 0).size(), 3u) << "more than there are: all of them";
  EXPECT_TRUE(RandomUtils::GetRandomGroup(0, 0, 0).empty());
}

TEST_F(RandomUtilsTest, WeightedChoice) {
  RandomUtils::SetRandomFactor(5, 0, 0);
  const std::vector<float> zeroFirst = {0.0f, 1.0f};
  for (int i = 0; i < 500; ++i) EXPECT_EQ(RandomUtils::GetIndexByWeight(zeroFirst, 0), 1);
  const std::vector<int> counts = {1, 0, 3};
  int hits[3] = {0, 0, 0};
  for (int i = 0; i < 4000; ++i) ++hits[RandomUtils::GetIndexByWeight(counts, 0)];
  EXPECT_EQ(hits[1], 0);
  // The weights add up to 4, so index 2 is expected in 3 of 4 draws.
  EXPECT_NEAR(hits[2] / 4000.0, 0.75, 0.05);
  EXPECT_EQ(RandomUtils::GetIndexByWeight(std::vector<float>{}, 0), -1);

  // A fraction of exactly 1 qualifies nowhere: the last position.
  RandomUtils::SetRandomFactor(kSeedBeforeFractionOne, 0, 0);
  EXPECT_EQ(RandomUtils::GetIndexByWeight(std::vector<int>{1, 1, 1}, 0), 2);
}

TEST_F(RandomUtilsTest, AnUnseededStreamIsAnErrorButDoesNotStopTheGame) {
  engine::LogCapture log;
  EXPECT_EQ(RandomUtils::GetOriginUint(8), 33614) << "seeded with 1";
  EXPECT_TRUE(log.Contains("never seeded"));
}

}  // namespace
