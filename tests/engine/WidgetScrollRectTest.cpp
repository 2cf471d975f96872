#include <cmath>
#include <vector>

#include "InputTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using meowt::test::FakeClipper;

namespace {

// A 600 × 1000 viewport at the origin; its content, 3000 long along the scrolled axis, starts
// at its top (vertical) or left (horizontal) end. At 60 frames a second.
class WidgetScrollRectTest : public meowt::test::InputTest {
protected:
  void Build(bool vertical, ScrollRect::MovementType type = ScrollRect::MovementType::Elastic) {
    GameObject* view = Box("Scroll", {0, 0}, {600, 1000});
    view->AddComponent<FakeClipper>();
    scroll = view->AddComponent<ScrollRect>();
    content = GameObject::Create("Content", view);
    RectTransform& t = content->GetRect();
    if (vertical) {
      t.SetAnchors({0, 1}, {1, 1});
      t.SetPivot({0.5f, 1});
      t.SetSizeDelta({0, 3000});
    } else {
      t.SetAnchors({0, 0}, {0, 1});
      t.SetPivot({0, 0.5f});
      t.SetSizeDelta({3000, 0});
    }
    t.SetAnchoredPosition({0, 0});
    scroll->SetContent(content);
    scroll->SetVertical(vertical);
    scroll->SetHorizontal(!vertical);
    scroll->SetMovementType(type);
    axis = vertical ? 1 : 0;
  }
  float Position() const { return axis == 1 ? content->GetRect().GetAnchoredPosition().y : content->GetRect().GetAnchoredPosition().x; }
  float Speed() const { return axis == 1 ? scroll->GetVelocity().y : scroll->GetVelocity().x; }
  Vec2 Along(float d) const { return axis == 1 ? Vec2{0, d} : Vec2{d, 0}; }
  // Runs a scripted drag to its release (the frame of the release included).
  void Drag(Vec2 from, Vec2 to, int steps) {
    ScriptedInput::DragFromTo(from, to, steps);
    while (!ScriptedInput::IsIdle()) Frame();
  }

  ScrollRect* scroll = nullptr;
  GameObject* content = nullptr;
  int axis = 1;
};

TEST_F(WidgetScrollRectTest, DragMovesTheContentAlongTheScrolledAxisOnly) {
  for (bool vertical : {true, false}) {
    SCOPED_TRACE(vertical ? "vertical" : "horizontal");
    world().Reset();
    Build(vertical);
    GameObject* item = Box("Item", {0, 0}, {200, 200}, content);
    int clicks = 0;
    item->AddComponent<Button>()->GetOnClick().AddListener([&] { ++clicks; });
    // Pull towards the content's far end: up for a vertical list, left for a horizontal one.
    const float sign = vertical ? 1.0f : -1.0f;
    const Vec2 across = vertical ? Vec2{50, 0} : Vec2{0, 50};  // some sideways wander
    ScriptedInput::DragFromTo({0, 0}, Along(sign * 400) + across, 10);
    for (int i = 0; i < 11; ++i) Frame();  // press and ten moves; still held
    // The drag began at the first step (40 units = 20 px, past the 10 px threshold), so the
    // content follows the pointer from there: 360 units.
    EXPECT_NEAR(Position(), sign * 360, 1e-3);
    const Vec2 other = content->GetRect().GetAnchoredPosition();
    EXPECT_EQ(vertical ? other.x : other.y, 0) << "the other axis stays put";
    Frame();  // release
    EXPECT_EQ(clicks, 0) << "a drag over a button is no click";
  }
}

TEST_F(WidgetScrollRectTest, ReleasedContentGlidesAndSlowsByTheDecelerationRate) {
  Build(true);
  ScriptedInput::DragFromTo({0, -200}, {0, 200}, 10);
  for (int i = 0; i < 11; ++i) Frame();
  const float releasePosition = Position();
  const float releaseSpeed = Speed();
  ASSERT_GT(releaseSpeed, 1000);
  Frame();  // release
  std::vector<float> steps;
  float last = Position();
  for (int i = 0; i < 600 && Speed() != 0; ++i) {
    Frame();
    steps.push_back(Position() - last);
    last = Position();
  }
  ASSERT_GT(steps.size(), 60u);
  for (std::size_t i = 1; i < steps.size(); ++i) ASSERT_LE(steps[i], steps[i - 1] + 1e-3) << "frame " << i;
  // After one second of gliding the speed is 0.135 of what it was.
  const float r = std::pow(0.135f, 1.0f / 60.0f);
  EXPECT_NEAR(steps[60] / steps[0], std::pow(r, 60.0f), 0.01);
  // The glide adds up to v·dt·r/(1 − r), about half the release speed in units.
  const float expected = releaseSpeed / 60.0f * r / (1 - r);
  EXPECT_NEAR(last - releasePosition, expected, expected * 0.01);
  Frame(10);
  EXPECT_EQ(Position(), last) << "it comes to rest";
}

TEST_F(WidgetScrollRectTest, ClampedContentStopsExactlyAtBothEnds) {
  Build(true, ScrollRect::MovementType::Clamped);
  Drag({0, 0}, {0, -600}, 10);  // pulling the top end down
  EXPECT_EQ(Position(), 0);
  Frame(60);
  EXPECT_EQ(Position(), 0);
  Drag({0, -480}, {0, 480}, 4);  // a hard fling towards the bottom end
  Frame(240);
  EXPECT_NEAR(Position(), 2000, 1e-3) << "3000 of content in a 1000 view stops at 2000";
  EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 0, 1e-4);
}

TEST_F(WidgetScrollRectTest, ElasticContentGivesLessThanThePullAndSpringsBack) {
  Build(true, ScrollRect::MovementType::Elastic);
  ScriptedInput::DragFromTo({0, 0}, {0, -400}, 10);
  for (int i = 0; i < 11; ++i) Frame();
  EXPECT_LT(Position(), -50) << "let out past the end";
  EXPECT_GT(Position(), -360 * 0.5f) << "but by less than half the pull";
  Frame();  // release
  Frame(30);
  EXPECT_NEAR(Position(), 0, 1.0) << "back at the end within half a second";
  EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 1, 1e-3);
}

TEST_F(WidgetScrollRectTest, NormalisedPositionScrollsAndPressStopsGliding) {
  Build(true);
  std::vector<Vec2> reported;
  scroll->GetOnValueChanged().AddListener([&](Vec2 v) { reported.push_back(v); });
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(Position(), 2000, 1e-3);
  scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_NEAR(Position(), 1500, 1e-3);
  EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 0.25f, 1e-5);
  Frame();
  ASSERT_FALSE(reported.empty());
  EXPECT_NEAR(reported.back().y, 0.25f, 1e-5);

  scroll->SetVelocity({0, 3000});
  Frame(5);
  ASSERT_GT(Speed(), 0);
  ScriptedInput::PressAt({0, 0});
  Frame();
  EXPECT_EQ(Speed(), 0) << "a finger on the list stops it";
}

TEST_F(WidgetScrollRectTest, ContentSizedByItsLayoutGroupScrollsToItsRealEnd) {
  Build(true);
  content->GetRect().SetSizeDelta({0, 0});
  auto* group = content->AddComponent<VerticalLayoutGroup>();
  group->SetPadding({0, 0, 20, 20});
  group->SetSpacing(10);
  group->SetControlChildSize(true, false);
  content->AddComponent<ContentSizeFitter>();
  for (int i = 0; i < 20; ++i) Box("Row", {0, 0}, {100, 150}, content);
  scroll->SetVerticalNormalizedPosition(0);  // lays the content out first
  // 20 rows of 150 with 19 gaps of 10 and 40 of padding: 3230, so the end is at 2230.
  EXPECT_NEAR(content->GetRect().GetSize().y, 3230, 1e-3);
  EXPECT_NEAR(Position(), 2230, 1e-3);
  EXPECT_NEAR(content->GetChild(0)->GetRect().GetSize().x, 600, 1e-3) << "rows fill the width";
}

}  // namespace
