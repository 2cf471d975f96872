/*
 * Drives single tweens frame by frame and compares the values they write with numbers worked out
 * by hand. The usual path is to create an object or a float, start a tween on it, advance the
 * clock with Step or RunFor, and then read the property, the callback trace and the handle. Steps
 * of 0.25 s serve where the value at an exact time matters, because quarter seconds add up without
 * rounding. The tweens of one test share a pool, so the loops over cases let their tweens end or
 * kill them, and destroy their objects, before the next case begins.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "TweenTestFixture.h"

using namespace engine;
using Values = std::array<float, 4>;

namespace {

class TweenBasicsTest : public meowt::test::TweenTest {};

// ---- eases ----

struct EaseCase {
  const char* name;
  Ease ease;
  // Also the moment of the check in seconds, as the tween lasts one second. Only 0.25 and 0.5 are
  // sampled; a row with another t would have just its end value checked.
  float t;
  float expected;  // from the curve's closed form at t
};

// Reference values of the standard curves, worked out by hand from their formulas.
const EaseCase kEaseCases[] = {
    {"Linear", Ease::Linear, 0.5f, 0.5f},
    {"InSine", Ease::InSine, 0.5f, 0.29289322f},
    {"OutSine", Ease::OutSine, 0.5f, 0.70710678f},
    {"InOutSine", Ease::InOutSine, 0.25f, 0.14644661f},
    {"InQuad", Ease::InQuad, 0.5f, 0.25f},
    {"OutQuad", Ease::OutQuad, 0.5f, 0.75f},
    {"InOutQuad", Ease::InOutQuad, 0.25f, 0.125f},
    {"InCubic", Ease::InCubic, 0.5f, 0.125f},
    {"OutCubic", Ease::OutCubic, 0.5f, 0.875f},
    {"InOutCubic", Ease::InOutCubic, 0.25f, 0.0625f},
    {"InQuart", Ease::InQuart, 0.5f, 0.0625f},
    {"OutQuart", Ease::OutQuart, 0.5f, 0.9375f},
    {"InOutQuart", Ease::InOutQuart, 0.25f, 0.03125f},
    {"InQuint", Ease::InQuint, 0.5f, 0.03125f},
    {"OutQuint", Ease::OutQuint, 0.5f, 0.96875f},
    {"InOutQuint", Ease::InOutQuint, 0.25f, 0.015625f},
    {"InExpo", Ease::InExpo, 0.5f, 0.03125f},
    {"OutExpo", Ease::OutExpo, 0.5f, 0.96875f},
    {"InOutExpo", Ease::InOutExpo, 0.25f, 0.015625f},
    {"InCirc", Ease::InCirc, 0.5f, 0.13397460f},
    {"OutCirc", Ease::OutCirc, 0.5f, 0.86602540f},
    {"InOutCirc", Ease::InOutCirc, 0.25f, 0.06698730f},
    {"InBack", Ease::InBack, 0.5f, -0.0876975f},
    {"OutBack", Ease::OutBack, 0.5f, 1.0876975f},
    {"InOutBack", Ease::InOutBack, 0.25f, -0.0996818f},
    {"InElastic", Ease::InElastic, 0.5f, -0.015625f},
    {"OutElastic", Ease::OutElastic, 0.5f, 1.015625f},
    {"InOutElastic", Ease::InOutElastic, 0.25f, 0.01196944f},
    {"InBounce", Ease::InBounce, 0.5f, 0.234375f},
    {"OutBounce", Ease::OutBounce, 0.5f, 0.765625f},
    {"InOutBounce", Ease::InOutBounce, 0.25f, 0.1171875f},
};

// Each curve drives a real tween on the frame clock: the value after t seconds of a
// one-second tween is the curve at t, and every tween lands exactly on its target.
TEST_F(TweenBasicsTest, EasedValuesFollowTheStandardCurvesOnTheFrameClock) {
  // The filler -100 lies far from every expected value, so a setter that never ran shows up as a
  // failure.
  std::vector<float> values(std::size(kEaseCases), -100.0f);
  // All curves run side by side, one tween per table row. The setter takes i by value because it
  // is called long after this loop has ended, while values outlives the tweens.
  for (std::size_t i = 0; i < std::size(kEaseCases); ++i)
    Tween::FromTo(0, 1, 1.0f, [&values, i](float v) { values[i] = v; }).SetEase(kEaseCases[i].ease);
  // Both times are exact in binary, so comparing t with == below is reliable. The first pass
  // checks the rows for 0.25, the second those for 0.5.
  for (float now : {0.25f, 0.5f}) {
    Step(1, 0.25);
    for (std::size_t i = 0; i < std::size(kEaseCases); ++i)
      if (kEaseCases[i].t == now) {
        EXPECT_NEAR(values[i], kEaseCases[i].expected, 2e-5f) << kEaseCases[i].name;
      }
  }
  // Two more quarters bring the clock to 1.0 s, where the result must equal the target exactly,
  // even for curves that overshoot on the way.
  Step(2, 0.25);
  for (std::size_t i = 0; i < std::size(kEaseCases); ++i) EXPECT_EQ(values[i], 1.0f) << kEaseCases[i].name;
  EXPECT_EQ(tweens().ActiveCount(), 0u);
  // Calls the curve function directly for each value below kEaseCount, so an ease missing from the
  // table still has its two ends checked. The cast relies on the eases being numbered from 0
  // without gaps.
  for (int e = 0; e < kEaseCount; ++e) {
    EXPECT_EQ(EvaluateEase(static_cast<Ease>(e), 0), 0.0f) << e;
    EXPECT_EQ(EvaluateEase(static_cast<Ease>(e), 1), 1.0f) << e;
  }
}

TEST_F(TweenBasicsTest, DefaultEaseIsOutQuad) {
  float v = 0;
  Tween::FromTo(0, 100, 1.0f, [&](float x) { v = x; });
  // Half of the second gives 1 - (1 - 0.5)^2 = 0.75, hence 75; a linear default would give 50.
  Step(2, 0.25);
  EXPECT_FLOAT_EQ(v, 75.0f);
}

// ---- tweeners ----

struct Scene {
  GameObject* parent = nullptr;
  GameObject* object = nullptr;
  CanvasGroup* group = nullptr;
  meowt::test::TestGraphic* graphic = nullptr;
  // Start value for the getter/setter case: from 4 to 10 the halfway value is 7.
  float number = 4;
};

struct TweenerCase {
  const char* name;
  // Leaves the ease alone, because the test sets Linear on the returned handle. The scene is
  // passed by reference, and a case may keep that reference in its setter, so the scene must
  // outlive the tween.
  std::function<TweenHandle(Scene&)> start;  // a one-second tween
  // Values that a case does not use stay 0, both here and in mid and end, since a short
  // initializer zero-fills the array. That lets the test compare all four slots for every case.
  std::function<Values(Scene&)> read;
  Values mid;  // after 0.5 s, linear
  Values end;
};

Values Pos(Vec2 p) { return {p.x, p.y, 0, 0}; }

// The expected numbers depend on the scene that the test builds: anchored position (10, 20) under
// a parent shifted by (100, 0), rotation 30, scale 1, alpha 1 and a white graphic. Changing that
// setup means recomputing the mid column.
const TweenerCase kTweenerCases[] = {
    {"MoveTo",
     [](Scene& s) {
       // World space includes the parent's shift, so the start is (110, 20) and halfway to (300,
       // 200) is (205, 110).
       return Tween::MoveTo(s.object, {300, 200}, 1);
     },
     [](Scene& s) { return Pos(s.object->GetRect().GetPosition()); },
     {205, 110},
     {300, 200}},
    {"MoveYTo",
     [](Scene& s) { return Tween::MoveYTo(s.object, 200, 1); },
     [](Scene& s) { return Pos(s.object->GetRect().GetPosition()); },
     {110, 110},
     {110, 200}},
    {"LocalMoveTo",
     [](Scene& s) {
       // Relative to the parent the start is (10, 20), so halfway to (50, 60) is (30, 40).
       return Tween::LocalMoveTo(s.object, {50, 60}, 1);
     },
     [](Scene& s) { return Pos(s.object->GetRect().GetLocalPosition()); },
     {30, 40},
     {50, 60}},
    {"AnchorPosTo",
     [](Scene& s) {
       // The y value falls from 20 to -20 and therefore crosses 0 at the midpoint.
       return Tween::AnchorPosTo(s.object, {50, -20}, 1);
     },
     [](Scene& s) { return Pos(s.object->GetRect().GetAnchoredPosition()); },
     {30, 0},
     {50, -20}},
    {"AnchorPosXTo",
     [](Scene& s) { return Tween::AnchorPosXTo(s.object, 50, 1); },
     [](Scene& s) { return Pos(s.object->GetRect().GetAnchoredPosition()); },
     {30, 20},
     {50, 20}},
    {"AnchorPosYTo",
     [](Scene& s) { return Tween::AnchorPosYTo(s.object, -20, 1); },
     [](Scene& s) { return Pos(s.object->GetRect().GetAnchoredPosition()); },
     {10, 0},
     {10, -20}},
    {"RotateTo",
     [](Scene& s) { return Tween::RotateTo(s.object, 90, 1); },
     [](Scene& s) { return Values{s.object->GetRect().GetLocalRotationZ()}; },
     {60},
     {90}},
    {"RotateBy",
     [](Scene& s) { return Tween::RotateBy(s.object, 180, 1); },
     [](Scene& s) { return Values{s.object->GetRect().GetLocalRotationZ()}; },
     {120},
     {210}},
    {"ScaleTo uniform",
     [](Scene& s) { return Tween::ScaleTo(s.object, 2, 1); },
     [](Scene& s) {
       const Vec3 v = s.object->GetRect().GetLocalScale();
       return Values{v.x, v.y, v.z};
     },
     {1.5f, 1.5f, 1.5f},
     {2, 2, 2}},
    {"ScaleTo Vec3",
     [](Scene& s) {
       // Each axis has its own target, so a mixed-up axis shows: from 1 the midpoints are 1.5, 2
       // and 3.
       return Tween::ScaleTo(s.object, Vec3{2, 3, 5}, 1);
     },
     [](Scene& s) {
       const Vec3 v = s.object->GetRect().GetLocalScale();
       return Values{v.x, v.y, v.z};
     },
     {1.5f, 2, 3},
     {2, 3, 5}},
    {"ScaleXTo",
     [](Scene& s) { return Tween::ScaleXTo(s.object, 3, 1); },
     [](Scene& s) {
       // All three axes are read to show that y and z keep their 1 while x grows.
       const Vec3 v = s.object->GetRect().GetLocalScale();
       return Values{v.x, v.y, v.z};
     },
     {2, 1, 1},
     {3, 1, 1}},
    {"FadeTo group",
     [](Scene& s) { return Tween::FadeTo(s.group, 0, 1); },
     [](Scene& s) { return Values{s.group->GetAlpha()}; },
     {0.5f},
     {0}},
    {"FadeTo graphic",
     [](Scene& s) { return Tween::FadeTo(s.graphic, 0, 1); },
     [](Scene& s) {
       // The color channels are read along with alpha, since a fade must leave them at 1.
       const Color c = s.graphic->GetColor();
       return Values{c.r, c.g, c.b, c.a};
     },
     {1, 1, 1, 0.5f},
     {1, 1, 1, 0}},
    {"ColorTo",
     [](Scene& s) {
       // From white, red goes 1 to 0, green 1 to 0.5 and alpha 1 to 0, while blue already sits on
       // its target and must not move.
       return Tween::ColorTo(s.graphic, Color{0, 0.5f, 1, 0}, 1);
     },
     [](Scene& s) {
       const Color c = s.graphic->GetColor();
       return Values{c.r, c.g, c.b, c.a};
     },
     {0.5f, 0.75f, 1, 0.5f},
     {0, 0.5f, 1, 0}},
    {"To getter/setter",
     [](Scene& s) { return Tween::To([&s] { return s.number; }, [&s](float v) { s.number = v; }, 10, 1); },
     [](Scene& s) { return Values{s.number}; },
     {7},
     {10}},
};

// Every tweener, on an object whose parent is offset so that world, local and anchored
// positions differ: halfway and at the end, with linear ease.
TEST_F(TweenBasicsTest, TweenersMoveTheirPropertyHalfwayAndLandOnTheTarget) {
  for (const TweenerCase& c : kTweenerCases) {
    SCOPED_TRACE(c.name);
    // A new scene for each case keeps the start values independent of what earlier cases moved.
    Scene s;
    s.parent = GameObject::Create("parent");
    s.parent->GetRect().SetAnchoredPosition({100, 0});
    s.object = GameObject::Create("object", s.parent);
    s.object->GetRect().SetAnchoredPosition({10, 20});
    s.object->GetRect().SetLocalRotationZ(30);
    s.group = s.object->AddComponent<CanvasGroup>();
    s.graphic = s.object->AddComponent<meowt::test::TestGraphic>();
    // Replaces the default OutQuad, under which the value after 0.5 s would be three quarters of
    // the way instead of half.
    TweenHandle h = c.start(s).SetEase(Ease::Linear);
    Step(2, 0.25);
    const Values mid = c.read(s);
    for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(mid[k], c.mid[k], 1e-3f) << "value " << k;
    Step(2, 0.25);
    const Values end = c.read(s);
    // Compared without a tolerance: the last frame must leave the target itself, not a rounded
    // interpolation near it.
    for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(end[k], c.end[k]) << "value " << k;
    EXPECT_FALSE(h.IsActive());
    // Takes the child and its components along, so nothing from this case remains for the next.
    GameObject::DestroyImmediate(s.parent);
  }
}

// The start value is read when the delay ends, not when the tween is made; the callbacks
// run in order on the frames they belong to, each once.
TEST_F(TweenBasicsTest, DelayedTweenReadsItsStartValueWhenTheDelayEnds) {
  GameObject* go = GameObject::Create("go");
  int updates = 0;
  TweenHandle h = Tween::AnchorPosXTo(go, 100, 0.5f)
                      .SetEase(Ease::Linear)
                      .SetDelay(0.5f)
                      .OnStart(Trace("start"))
                      .OnUpdate([&] { ++updates; })
                      .OnComplete(Trace("complete"))
                      .OnKill(Trace("kill"));
  Step(1, 0.25);
  go->GetRect().SetAnchoredPosition({60, 0});  // moved while the tween waits
  // The clock reaches 0.5 s, exactly the end of the delay. The tween starts in this frame with no
  // time played, so x is still the 60 it has just read.
  Step(1, 0.25);
  EXPECT_EQ(trace, (std::vector<std::string>{"start@2"}));
  EXPECT_FLOAT_EQ(go->GetRect().GetAnchoredPosition().x, 60);
  Step(1, 0.25);
  EXPECT_FLOAT_EQ(go->GetRect().GetAnchoredPosition().x, 80) << "halfway from 60, not from 0";
  EXPECT_TRUE(h.IsPlaying());
  Step(3, 0.25);
  EXPECT_EQ(trace, (std::vector<std::string>{"start@2", "complete@4", "kill@4"}));
  // Frames 2, 3 and 4 count: the starting frame updates too, while the waiting frame 1 and the
  // frames after completion do not.
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(go->GetRect().GetAnchoredPosition().x, 100);
  EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenBasicsTest, FromPlaysFromTheGivenValueToTheCurrentOne) {
  GameObject* go = GameObject::Create("go");
  go->GetRect().SetLocalScale({1, 1, 1});
  // From swaps the ends: the 0 passed to ScaleTo becomes the start, and the scale of 1 that the
  // object has at this call becomes the target.
  Tween::ScaleTo(go, 0.0f, 1).From().SetEase(Ease::Linear);
  EXPECT_EQ(go->GetRect().GetLocalScale().x, 0) << "jumps to the given value at once";
  Step(2, 0.25);
  EXPECT_FLOAT_EQ(go->GetRect().GetLocalScale().x, 0.5f);
  Step(2, 0.25);
  EXPECT_EQ(go->GetRect().GetLocalScale(), Vec3::One());
}

// ---- loops ----

struct LoopCase {
  const char* name;
  // Total number of plays, not extra repeats; -1 means endless.
  int loops;
  LoopType type;
  // Times must ascend and be multiples of 0.25, because the test reaches them by whole
  // quarter-second frames from the previous check.
  std::vector<std::pair<float, float>> checks;  // (seconds, x)
  // Also decides the expected completions: an endless tween reports none, a finite one exactly
  // one, however many loops it played.
  bool aliveAfter;
};

// x goes 0 → 100 in 1 s, linear, sampled on the frame clock.
TEST_F(TweenBasicsTest, LoopsRestartYoyoAndIncrementAsAsked) {
  // Incremental starts each loop where the last one ended, so 1.5 s gives 100 + 50 = 150. For the
  // endless yoyo, 100.25 s lies in a forward loop and gives 25, while 101.25 s lies in a backward
  // one and gives 75.
  const LoopCase cases[] = {
      {"restart x3", 3, LoopType::Restart, {{0.5f, 50}, {1.25f, 25}, {2.75f, 75}, {3, 100}}, false},
      {"yoyo x2 lands on the start", 2, LoopType::Yoyo, {{0.5f, 50}, {1.0f, 100}, {1.25f, 75}, {2, 0}}, false},
      {"yoyo x3 ends at the far end", 3, LoopType::Yoyo, {{1.5f, 50}, {2.5f, 50}, {3, 100}}, false},
      {"incremental x2", 2, LoopType::Incremental, {{0.5f, 50}, {1.5f, 150}, {2, 200}}, false},
      {"endless yoyo", -1, LoopType::Yoyo, {{1.5f, 50}, {100.25f, 25}, {101.25f, 75}}, true},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = GameObject::Create("go");
    int completes = 0;
    TweenHandle h = Tween::AnchorPosXTo(go, 100, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { ++completes; });
    float now = 0;
    for (const auto& [at, x] : c.checks) {
      // Rounds rather than truncates, so a quotient slightly below a whole number does not lose a
      // frame. From 1.25 to 2.75 this is 1.5 / 0.25 = 6 frames.
      Step(static_cast<int>(std::lround((at - now) / 0.25f)), 0.25);
      now = at;
      EXPECT_NEAR(go->GetRect().GetAnchoredPosition().x, x, 1e-3f) << "at " << at;
    }
    EXPECT_EQ(h.IsActive(), c.aliveAfter);
    EXPECT_EQ(completes, c.aliveAfter ? 0 : 1);
    // Needed for the endless case; for the others the tween is already dead and the call changes
    // nothing.
    h.Kill();
    EXPECT_FALSE(h.IsActive());
    GameObject::DestroyImmediate(go);
  }
}

// ---- punch, shake, path ----

TEST_F(TweenBasicsTest, PunchAndShakeSwingAwayAndEndExactlyWhereTheyBegan) {
  GameObject* go = GameObject::Create("go");
  go->GetRect().SetLocalScale({1.5f, 1.5f, 1});
  // Values such as 3.3 and -7.1 have no exact binary form, so the exact comparisons at the end
  // would expose rounding left behind by added offsets.
  go->GetRect().SetAnchoredPosition({3.3f, -7.1f});
  go->GetRect().SetLocalRotationZ(12.5f);
  // The three tweens change scale, position and rotation separately, so they can run together on
  // one object.
  Tween::PunchScale(go, {0.2f, 0.2f, 0}, 0.2f, 10, 1);
  Tween::PunchAnchorPos(go, {40, 0}, 1.0f, 6, 0.5f);
  Tween::ShakeRotation(go, 15, 0.5f, 20);
  // Each extreme begins out of range on the far side, so the first frame replaces it.
  float maxScale = 0, minX = 1e9f, maxX = -1e9f, minRot = 1e9f, maxRot = -1e9f;
  // Seventy default frames outlast the longest of the three tweens, the one-second position punch.
  for (int frame = 0; frame < 70; ++frame) {
    Step();
    maxScale = std::max(maxScale, go->GetRect().GetLocalScale().x);
    minX = std::min(minX, go->GetRect().GetAnchoredPosition().x);
    maxX = std::max(maxX, go->GetRect().GetAnchoredPosition().x);
    minRot = std::min(minRot, go->GetRect().GetLocalRotationZ());
    maxRot = std::max(maxRot, go->GetRect().GetLocalRotationZ());
  }
  EXPECT_NEAR(maxScale, 1.7f, 1e-3f) << "the punch peaks at start + strength";
  // The peak is 43.3; the wide tolerance allows for it falling between two frames.
  EXPECT_NEAR(maxX, 3.3f + 40, 0.5f);
  EXPECT_LT(minX, 3.3f - 5) << "with elasticity the punch swings past the start";
  // Compares the range instead of one side, so the test does not depend on which way the shake
  // swings.
  EXPECT_GT(maxRot - minRot, 5) << "the shake moves";
  EXPECT_EQ(go->GetRect().GetLocalScale(), (Vec3{1.5f, 1.5f, 1}));
  EXPECT_EQ(go->GetRect().GetAnchoredPosition(), (Vec2{3.3f, -7.1f}));
  EXPECT_EQ(go->GetRect().GetLocalRotationZ(), 12.5f);
  EXPECT_EQ(tweens().ActiveCount(), 0u);
}

float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }

// The curve runs from where the object is through every point in turn; samples every
// frame of 1/240 s stay within one frame's travel of each point.
TEST_F(TweenBasicsTest, PathPassesThroughItsPointsAndEndsOnTheLast) {
  struct PathCase {
    const char* name;
    PathSpace space;
    std::vector<Vec2> points;
  };
  // The first path omits its start, (10, 10), and must still begin there. The second names it: the
  // parent's 100 plus the object's 10 gives the world point (110, 10).
  const PathCase cases[] = {
      {"anchored, start prepended", PathSpace::Anchored, {{100, 100}, {200, 0}, {300, 100}}},
      {"world, start given as first point", PathSpace::World, {{110, 10}, {160, 310}, {210, 10}}},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* parent = GameObject::Create("parent");
    parent->GetRect().SetAnchoredPosition({100, 0});
    GameObject* go = GameObject::Create("go", parent);
    go->GetRect().SetAnchoredPosition({10, 10});
    // Reads the position in the same space as the points of the case; otherwise the parent's shift
    // would spoil every distance.
    auto position = [&] { return c.space == PathSpace::World ? go->GetRect().GetPosition() : go->GetRect().GetAnchoredPosition(); };
    const Vec2 start = position();
    Tween::PathTo(go, c.points, 1.0f, c.space).SetEase(Ease::Linear);
    std::vector<float> nearest;
    // Seeded with the distance from the start, because the first sample comes one frame later. A
    // point equal to the start thus counts as reached with distance 0.
    for (const Vec2& point : c.points) nearest.push_back(Distance(start, point));
    float nearestStart = 1e9f, longestStep = 0;
    Vec2 previous = start;
    // 240 frames of 1/240 s cover the whole one-second path.
    for (int frame = 0; frame < 240; ++frame) {
      Step(1, 1.0 / 240);
      const Vec2 p = position();
      longestStep = std::max(longestStep, Distance(p, previous));
      previous = p;
      nearestStart = std::min(nearestStart, Distance(p, start));
      for (std::size_t i = 0; i < c.points.size(); ++i) nearest[i] = std::min(nearest[i], Distance(p, c.points[i]));
    }
    // The first sample must lie within one frame's travel of the start, which rules out a jump
    // straight to the first point.
    EXPECT_LT(nearestStart, longestStep + 1e-3f);
    // A point passed between two samples is at most about half a step from the nearer one.
    for (std::size_t i = 0; i < c.points.size(); ++i) EXPECT_LE(nearest[i], longestStep / 2 + 1e-3f) << "point " << i;
    EXPECT_EQ(position(), c.points.back());
    EXPECT_EQ(tweens().ActiveCount(), 0u);
    GameObject::DestroyImmediate(parent);
  }
}

// ---- control ----

TEST_F(TweenBasicsTest, KillLeavesValuesWhereTheyAreAndKillCompleteJumpsToTheEnd) {
  struct KillCase {
    bool complete;
    float x;
    std::vector<std::string> trace;
  };
  // Both cases stop at 0.5 s, where x is 50. A plain kill keeps that and reports only the kill; a
  // completing kill moves x to 100 and reports completion first.
  for (const KillCase& c : {KillCase{false, 50, {"kill@2"}}, KillCase{true, 100, {"complete@2", "kill@2"}}}) {
    SCOPED_TRACE(c.complete ? "Kill(true)" : "Kill(false)");
    RestartTrace();
    GameObject* go = GameObject::Create("go");
    TweenHandle h = Tween::AnchorPosXTo(go, 100, 1).SetEase(Ease::Linear).OnComplete(Trace("complete")).OnKill(Trace("kill"));
    Step(2, 0.25);
    h.Kill(c.complete);
    // If this call still reached the tween, the plain case would jump to 100 and both traces would
    // grow.
    h.Kill(true);  // a second kill of a dead tween does nothing
    Step(4, 0.25);
    EXPECT_EQ(go->GetRect().GetAnchoredPosition().x, c.x);
    EXPECT_EQ(trace, c.trace);
    EXPECT_FALSE(h.IsActive());
    GameObject::DestroyImmediate(go);
  }
}

TEST_F(TweenBasicsTest, PauseGotoRestartAndCompleteControlTheTween) {
  GameObject* go = GameObject::Create("go");
  auto x = [&] { return go->GetRect().GetAnchoredPosition().x; };
  int completes = 0;
  // Auto-kill is off because the test restarts the tween after it has finished, which a dead tween
  // could not do.
  TweenHandle h = Tween::AnchorPosXTo(go, 100, 1).SetEase(Ease::Linear).SetDelay(0.5f).SetAutoKill(false).OnComplete([&] { ++completes; });
  // Of the 0.75 s, the delay takes 0.5, leaving 0.25 s of play and x at 25.
  Step(3, 0.25);
  EXPECT_FLOAT_EQ(x(), 25);
  h.Pause();
  Step(4, 0.25);
  EXPECT_FLOAT_EQ(x(), 25);
  EXPECT_FALSE(h.IsPlaying());
  h.Play();
  Step(1, 0.25);
  EXPECT_FLOAT_EQ(x(), 50);
  // The position counts from the end of the delay, so 0.75 means x = 75 although the tween has a
  // delay of 0.5.
  h.Goto(0.75f);
  EXPECT_FLOAT_EQ(x(), 75);
  EXPECT_FLOAT_EQ(h.GetElapsed(), 0.75f);
  Step(2, 0.25);
  EXPECT_FLOAT_EQ(x(), 75) << "Goto pauses unless told to play";
  // Also resumes play, which Goto had paused, as the following steps show.
  h.Restart();
  EXPECT_EQ(x(), 0) << "back to the start value at once";
  Step(2, 0.25);
  EXPECT_EQ(x(), 0) << "the delay is waited again";
  Step(4, 0.25);
  EXPECT_EQ(x(), 100);
  EXPECT_TRUE(h.IsActive()) << "auto-kill off keeps the finished tween";
  EXPECT_TRUE(h.IsComplete());
  EXPECT_EQ(completes, 1);
  h.Restart();
  // Finishes at once without a step, even though the restart put the tween back before its delay.
  h.Complete();
  EXPECT_EQ(completes, 2);
  h.Kill();
  EXPECT_FALSE(h.IsActive());
}

// A handle to a dead tween stays inert even when its pool slot holds a new tween.
TEST_F(TweenBasicsTest, HandleToAFinishedTweenDoesNotReachTheTweenReusingItsSlot) {
  float a = 0, b = 0;
  TweenHandle old = Tween::FromTo(0, 1, 0.1f, [&](float v) { a = v; });
  Step(10);
  ASSERT_FALSE(old.IsActive());
  TweenHandle fresh = Tween::FromTo(0, 1, 1, [&](float v) { b = v; });
  // With equal indexes the calls below can only be kept away from the new tween by something other
  // than the slot number.
  EXPECT_EQ(fresh.GetTweenId().index, old.GetTweenId().index) << "the slot was reused";
  old.Kill();
  old.Pause();
  // Had these calls reached the new tween, it would be dead, paused or endless, and the checks
  // after 60 frames would fail.
  old.SetEase(Ease::InBack).SetLoops(-1);
  EXPECT_EQ(old.GetDuration(), 0);
  Step(60);
  EXPECT_EQ(b, 1);
  EXPECT_FALSE(fresh.IsActive());
}

TEST_F(TweenBasicsTest, UnscaledTweensRunWhileTheTimeScaleIsZero) {
  GameObject* go = GameObject::Create("go");
  Time::SetTimeScale(0);
  TweenHandle scaled = Tween::AnchorPosXTo(go, 100, 0.5f);
  // SetUpdate(true) puts the tween on unscaled time; the delayed call needs it as well to fire
  // while the scale is 0.
  TweenHandle unscaled = Tween::AnchorPosYTo(go, 100, 0.5f).SetUpdate(true);
  bool called = false;
  Tween::DelayedCall(0.25f, [&] { called = true; }).SetUpdate(true);
  RunFor(1.0);
  EXPECT_EQ(go->GetRect().GetAnchoredPosition().x, 0);
  EXPECT_EQ(go->GetRect().GetAnchoredPosition().y, 100);
  EXPECT_TRUE(called);
  EXPECT_TRUE(scaled.IsActive());
  EXPECT_FALSE(unscaled.IsActive());
  Time::SetTimeScale(2);
  // A quarter second at scale 2 is 0.5 s of scaled time, the full length of the tween that had
  // been standing still.
  RunFor(0.25);
  EXPECT_EQ(go->GetRect().GetAnchoredPosition().x, 100) << "scaled time runs twice as fast";
}

TEST_F(TweenBasicsTest, KillByTargetAndByIdCountWhatDied) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  auto* graphic = a->AddComponent<meowt::test::TestGraphic>();
  float number = 0;
  Tween::AnchorPosXTo(a, 10, 1);
  Tween::FadeTo(graphic, 0, 1);
  // Has no target object of its own; the link alone makes it count among the tweens of a.
  Tween::FromTo(0, 1, 1, [&](float v) { number = v; }).SetLink(a);
  TweenHandle onB = Tween::ScaleTo(b, 2, 1).SetId(7);
  Tween::RotateTo(b, 90, 1).SetId(7);
  EXPECT_TRUE(Tween::IsTweening(graphic));
  EXPECT_EQ(Tween::KillTweensOf(graphic), 1);
  EXPECT_FALSE(Tween::IsTweening(graphic));
  EXPECT_EQ(Tween::KillTweensOf(a), 2) << "the object's own tween and the linked one";
  EXPECT_FALSE(Tween::IsTweening(a));
  EXPECT_EQ(tweens().ActiveCount(), 2u);
  // The flag completes both tweens of b before they die, which is why the scale below is already 2
  // without any step.
  EXPECT_EQ(Tween::KillTweensById(7, true), 2);
  EXPECT_EQ(b->GetRect().GetLocalScale(), (Vec3{2, 2, 2})) << "completed before dying";
  EXPECT_FALSE(onB.IsActive());
  EXPECT_EQ(Tween::KillTweensOf(nullptr), 0);
  EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(TweenBasicsTest, NullTargetsGiveAnInertHandleAndAWarning) {
  LogCapture capture;
  // The inert handle must accept the whole chain of setters, and its completion callback must
  // never run.
  TweenHandle h = Tween::MoveTo(nullptr, {1, 1}, 1).SetEase(Ease::Linear).OnComplete([] { ADD_FAILURE(); });
  EXPECT_FALSE(h.IsActive());
  EXPECT_TRUE(capture.Contains("Tween::MoveTo"));
  // The cast selects the CanvasGroup version of FadeTo, which a bare nullptr would not identify.
  EXPECT_FALSE(Tween::FadeTo(static_cast<CanvasGroup*>(nullptr), 0, 1).IsActive());
  EXPECT_EQ(tweens().ActiveCount(), 0u);
  // Runs past the one-second duration, so a tween created by mistake would complete and trigger
  // the failure in its callback.
  Step(70);
}

}  // namespace
