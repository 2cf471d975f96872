// The coin flight on a small layout of its own: random per effect, repeatable per coin with a
// fixed seed, every tuning value from the layout, the path offset, the tumble and the label.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameComponents.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "puzzle_view/GoldCoinEffect.h"
#include "support/ContentFixture.h"

namespace {

using meowt::GoldCoinEffect;

class GoldCoinEffectTest : public meowt::test::ContentTest {
protected:
  // The component types must be registered before Make instantiates a layout that names them.
  void SetUp() override {
    ContentTest::SetUp();
    meowt::RegisterGameComponents(false);
  }
  // An effect from a layout whose effect fields are `fields` (added to the references).
  GoldCoinEffect* Make(const nlohmann::json& fields = nlohmann::json::object()) {
    nlohmann::json effect = {
        {"type", "GoldCoinEffect"},
        {"fields", {{"coinPrefab", "Coin"}, {"startPointA", "Start"}, {"endPointC", "End"}, {"m_LabelCoinCount", "Count"}}}};
    // Assigning by key adds a new field or replaces one of the four references above.
    for (const auto& [key, value] : fields.items()) effect["fields"][key] = value;
    // The coin and the count label start inactive. The label also has a colour of its own, so a
    // test can see that playing the effect changes it.
    const nlohmann::json layout = {{"name", "Effect"},
                                   {"rect", {{"size", {1080, 1920}}}},
                                   {"components", {effect}},
                                   {"children",
                                    {{{"name", "Coin"}, {"rect", {{"size", {64, 64}}}}, {"active", false}},
                                     {{"name", "Start"}, {"rect", {{"size", {10, 10}}, {"pos", {0, -170}}}}},
                                     {{"name", "End"}, {"rect", {{"size", {10, 10}}, {"pos", {0, 700}}}}},
                                     {{"name", "Count"},
                                      {"rect", {{"size", {300, 90}}}},
                                      {"components", {{{"type", "Label"}, {"text", "+0"}, {"color", "#FFD45A"}}}},
                                      {"active", false}}}}};
    // The counter goes up here and is read again on the next line, so both use the same path, and
    // a second effect in one test gets its own file.
    Write("Assets/Effect" + std::to_string(++m_Made) + ".prefab", layout.dump());
    engine::GameObject* go = engine::Assets::Instantiate("Assets/Effect" + std::to_string(m_Made) + ".prefab");
    EXPECT_NE(go, nullptr);
    // The expectation above does not stop the test, so a failed load returns null and callers
    // assert on the pointer.
    return go != nullptr ? go->GetComponent<GoldCoinEffect>() : nullptr;
  }
  // What a play planned, coin by coin.
  static std::vector<float> Plan(const GoldCoinEffect& effect) {
    // Seven floats go in per coin, in flight order, so two plans are equal only if the start, the
    // middle point's x and y, the delay and the duration of all coins match exactly.
    std::vector<float> out;
    for (const auto& f : effect.GetFlights())
      out.insert(out.end(), {f.start.x, f.start.y, f.start.z, f.mid.x, f.mid.y, f.delay, f.duration});
    return out;
  }
  int m_Made = 0;
};

TEST_F(GoldCoinEffectTest, ScatterIsRandomPerEffectAndPerPlay) {
  GoldCoinEffect* first = Make();
  GoldCoinEffect* second = Make();
  ASSERT_TRUE(first && second);
  first->PlayEffect(1, nullptr);
  second->PlayEffect(1, nullptr);
  const std::vector<float> a = Plan(*first), b = Plan(*second);
  // Ten coins by default, times seven floats each.
  ASSERT_EQ(a.size(), 70u);
  EXPECT_NE(a, b) << "two effects fly different paths";
  first->PlayEffect(1, nullptr);
  EXPECT_NE(Plan(*first), a) << "and one effect differently each time";
}

// Covers three things: a fixed seed repeats the whole plan, each coin draws from its own seed, and
// a fixed play leaves the generator seeded from the clock for the next unfixed one.
TEST_F(GoldCoinEffectTest, AFixedSeedRepeatsEachCoinFromItsOwnSeedThenReseedsFromTheClock) {
  GoldCoinEffect* effect = Make({{"useFixedSeed", true}, {"fixedSeed", 7}});
  ASSERT_NE(effect, nullptr);
  effect->PlayEffect(1, nullptr);
  const std::vector<float> once = Plan(*effect);
  // One seed for each of the ten default coins.
  ASSERT_EQ(effect->coinSeeds.size(), 10u);
  EXPECT_TRUE(effect->isSeedInitialized);
  effect->PlayEffect(1, nullptr);
  EXPECT_EQ(Plan(*effect), once) << "a fixed seed repeats the scatter, the delays and the durations";

  // One seed per coin: how many draws one coin's placement takes does not move the next coin.
  effect->minDistanceBetweenCoins = 1000;  // every try is refused, so each point takes every try
  effect->maxPlacementAttempts = 1;
  effect->PlayEffect(1, nullptr);
  // Coin 1 is the one to watch, because coin 0 has used a different number of tries before it.
  // With one shared sequence, those extra draws would shift its delay and duration. The flight is
  // copied, as the next PlayEffect plans anew.
  const GoldCoinEffect::Flight fewTries = effect->GetFlights().at(1);
  effect->maxPlacementAttempts = 50;
  effect->PlayEffect(1, nullptr);
  const GoldCoinEffect::Flight manyTries = effect->GetFlights().at(1);
  // Only timing is compared; the points themselves may differ, since the second play was allowed
  // more tries.
  EXPECT_EQ(fewTries.delay, manyTries.delay);
  EXPECT_EQ(fewTries.duration, manyTries.duration);

  // Afterwards the generator runs on from the clock's millisecond.
  GoldCoinEffect* other = Make({{"useFixedSeed", true}, {"fixedSeed", 7}});
  ASSERT_NE(other, nullptr);
  // Returns the plan of an unfixed play that directly follows a fixed one. The clock is replaced
  // first because the fixed play is what reseeds from it, and that leading fixed play also makes
  // the result independent of what the effect played before.
  const auto unfixedAfter = [](GoldCoinEffect& e, std::int64_t ms) {
    e.SetMillisecondClock([ms] { return ms; });
    e.useFixedSeed = true;
    e.PlayEffect(1, nullptr);
    e.useFixedSeed = false;
    e.PlayEffect(1, nullptr);
    return Plan(e);
  };
  // The first effect still carries the extreme spacing and try count from above. Levelling them
  // leaves the clock as the only thing that can make the plans differ.
  effect->minDistanceBetweenCoins = other->minDistanceBetweenCoins;
  effect->maxPlacementAttempts = other->maxPlacementAttempts;
  // The same millisecond gives two separate effects the same scatter, while one millisecond more
  // is enough to change it.
  EXPECT_EQ(unfixedAfter(*effect, 1'700'000'000'123), unfixedAfter(*other, 1'700'000'000'123));
  EXPECT_NE(unfixedAfter(*effect, 1'700'000'000'123), unfixedAfter(*other, 1'700'000'000'124));
}

// Loads a layout that sets these fields, reads them back from the component, then plays once to
// see the coin count and the delay range take effect.
TEST_F(GoldCoinEffectTest, EveryTuningValueComesFromTheLayout) {
  GoldCoinEffect* effect = Make({{"coinCount", 4},
                                 {"zOffset", -10.0},
                                 {"dispersionStrength", 2.0},
                                 {"startPointDispersion", 0.1},
                                 {"pathDispersion", 0.2},
                                 {"dispersionCurve", {0, 0.5, 1, 0.25}},
                                 {"pathDispersionAppliesToWholePath", false},
                                 {"regenerateOnPlay", false},
                                 {"scaleCurve", {0, 1}},
                                 {"speedCurve", {0, 0, 1, 0.5}},
                                 {"rotationSpeedCurve", {0, 2}},
                                 {"offsetCurve", {0, 1}},
                                 {"affectedAxes", {1, 0}},
                                 {"offsetStrength", 3.0},
                                 {"rotationLoops", {1, 0, 3}},
                                 {"minDelay", 0.1},
                                 {"maxDelay", 0.2},
                                 {"minDistanceBetweenCoins", 0.0},
                                 {"maxPlacementAttempts", 5}});
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->coinCount, 4);
  EXPECT_FLOAT_EQ(effect->zOffset, -10);
  EXPECT_FLOAT_EQ(effect->dispersionStrength, 2);
  EXPECT_FLOAT_EQ(effect->startPointDispersion, 0.1f);
  EXPECT_FLOAT_EQ(effect->pathDispersion, 0.2f);
  // Curves are written as flat time and value pairs: {0, 0.5, 1, 0.25} is 0.5 at time 0 and 0.25
  // at time 1.
  EXPECT_FLOAT_EQ(effect->dispersionCurve.Evaluate(1), 0.25f);
  EXPECT_FALSE(effect->pathDispersionAppliesToWholePath);
  EXPECT_FALSE(effect->regenerateOnPlay);
  // A single pair such as {0, 1} makes a constant curve, so sampling between or past its key still
  // gives 1.
  EXPECT_FLOAT_EQ(effect->scaleCurve.Evaluate(0.5f), 1);
  EXPECT_FLOAT_EQ(effect->speedCurve.Evaluate(1), 0.5f);
  EXPECT_FLOAT_EQ(effect->rotationSpeedCurve.Evaluate(0.3f), 2);
  // The three path offset fields sit beside the others in the layout but end up in the nested
  // pathController.
  EXPECT_FLOAT_EQ(effect->pathController.offsetCurve.Evaluate(0.7f), 1);
  EXPECT_EQ(effect->pathController.affectedAxes, engine::Vec2(1, 0));
  EXPECT_FLOAT_EQ(effect->pathController.offsetStrength, 3);
  EXPECT_EQ(effect->rotationLoops, engine::Vec3(1, 0, 3));
  EXPECT_FLOAT_EQ(effect->minDelay, 0.1f);
  EXPECT_FLOAT_EQ(effect->maxDelay, 0.2f);
  EXPECT_FLOAT_EQ(effect->minDistanceBetweenCoins, 0);
  EXPECT_EQ(effect->maxPlacementAttempts, 5);
  effect->PlayEffect(1, nullptr);
  EXPECT_EQ(effect->GetLiveCoinCount(), 4);
  for (const auto& f : effect->GetFlights()) {
    EXPECT_GE(f.delay, 0.1f);
    EXPECT_LE(f.delay, 0.2f);
  }
}

// One coin on a plain path: its position mid-flight is the curve point plus the path offset
// along its own up axis; the x and y turns fold it, the z turns rotate it; the label starts
// white and clear.
TEST_F(GoldCoinEffectTest, ACoinFollowsTheCurvePlusItsOffsetAndTumbles) {
  // With no dispersion, no delay and a duration of exactly one second, the coin's progress equals
  // the elapsed seconds, so the expected pose can be worked out by hand.
  GoldCoinEffect* effect = Make({{"coinCount", 1},
                                 {"startPointDispersion", 0.0},
                                 {"pathDispersion", 0.0},
                                 {"minDelay", 0.0},
                                 {"maxDelay", 0.0},
                                 {"minTotalDuration", 1.0},
                                 {"maxTotalDuration", 1.0},
                                 {"rotationLoops", {0.5, 1, 0.25}}});
  ASSERT_NE(effect, nullptr);
  effect->PlayEffect(5, nullptr);
  ASSERT_EQ(effect->GetFlights().size(), 1u);
  // The layout gave this label #FFD45A, so white here shows that the effect sets the colour
  // itself.
  const engine::Color colour = effect->m_LabelCoinCount->GetColor();
  EXPECT_EQ(colour, (engine::Color{1, 1, 1, 0})) << "the label starts white at alpha 0";
  const GoldCoinEffect::Flight plan = effect->GetFlights().front();
  engine::GameObject* coin = plan.coin.Get();
  ASSERT_NE(coin, nullptr);
  // The first step moves the coin at elapsed 0, so the 31st is the one that sees 30/60 = 0.5
  // seconds.
  Step(31);  // elapsed 0.5 s before this frame's move
  const float t = 0.5f;
  // The speed curve turns time into the position along the Bezier path. The path offset and the
  // scale further down are sampled at t, not at s.
  const float s = effect->speedCurve.Evaluate(t);
  const engine::Vec3 curve = GoldCoinEffect::CalculateCubicBezierPoint(s, plan.start, plan.a, plan.b, plan.end);
  // At t = 0.5 this is half a turn, pi radians; 0.25 loops of it make rotationZ 45 degrees.
  const float turned = t * 2 * 3.14159265f;  // rotationSpeedCurve is 1
  const float rotationZ = 0.25f * turned * 180 / 3.14159265f;
  // The offset is taken along the coin's up axis as it stood before this frame's turn.
  const float before = 0.25f * (30.0f / 60.0f) * 360.0f;
  // The controller's result is multiplied by m_UnitScale to bring it into the same units as the
  // curve point.
  const engine::Vec2 offset = effect->pathController.CalculatePathOffset(t, before, {}) * effect->m_UnitScale;
  EXPECT_NEAR(coin->GetRect().GetLocalPosition().x, curve.x + offset.x, 1.0f);
  EXPECT_NEAR(coin->GetRect().GetLocalPosition().y, curve.y + offset.y, 1.0f);
  EXPECT_NEAR(coin->GetRect().GetLocalRotationZ(), rotationZ, 1.0f);
  const float scale = effect->scaleCurve.Evaluate(t);
  // 0.5 loops at half time is a quarter turn, and cos(pi/2) is 0: the coin is seen edge-on and has
  // no height.
  EXPECT_NEAR(coin->GetRect().GetLocalScale().y, scale * std::cos(0.5f * turned), 0.02f) << "folded about x";
  // One loop at half time is half a turn, and cos(pi) is -1: the coin has its full width but is
  // mirrored, so the expected x scale is negative.
  EXPECT_NEAR(coin->GetRect().GetLocalScale().x, scale * std::cos(1.0f * turned), 0.02f) << "folded about y";
  // The path controller's own rule: its curve times its strength along the coin's axes.
  const engine::Vec2 up = effect->pathController.CalculatePathOffset(1, 0, {});
  EXPECT_NEAR(up.x, 0, 1e-5);
  EXPECT_NEAR(up.y, 1, 1e-5);
  // Turning the coin by 90 degrees swings its up axis counter-clockwise to (-1, 0), so the offset
  // follows the coin's rotation and not the screen.
  const engine::Vec2 turnedUp = effect->pathController.CalculatePathOffset(1, 90, {});
  EXPECT_NEAR(turnedUp.x, -1, 1e-5);
  EXPECT_NEAR(turnedUp.y, 0, 1e-5);
}

}  // namespace
