/*
 * Runs two widgets in a live engine world: one fits its rect to the screen's safe insets, the
 * other swaps two child objects when tapped. Screen size and insets are global state, so the
 * fixture restores them after each test.
 */
#include "engine/assets/FieldBinder.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Image.h"
#include "support/EngineTest.h"
#include "widgets/SafeAreaAdapter.h"
#include "widgets/SwitchButton.h"

using namespace engine;

namespace {

class WidgetTest : public meowt::test::EngineTest {
protected:
  void TearDown() override {
    Screen::SetSafeInsets(0, 0, 0, 0);
    Screen::SetPixelSize(540, 960);
    EngineTest::TearDown();
  }
};

TEST_F(WidgetTest, SafeAreaKeepsContentClearOfTheInsets) {
  Screen::SetPixelSize(1080, 2400);
  Screen::SetSafeInsets(0, 120, 0, 60);
  GameObject* area = GameObject::Create("Safe");
  area->AddComponent<meowt::SafeAreaAdapter>();
  const Rect r = area->GetRect().GetRect();
  const Vec2 canvas = Screen::CanvasSize();
  // The insets take 120 + 60 of 2400 pixels, 7.5%, leaving 92.5% of the canvas height.
  EXPECT_NEAR(r.height, canvas.y * (1 - 180.0f / 2400), 0.01);
  // The y axis points up from the centre; a top edge 5% below canvas.y / 2 proves the 120 is taken
  // from the top, since swapped insets would give 2.5%.
  EXPECT_NEAR(area->GetRect().GetPosition().y + r.YMax(), canvas.y / 2 - canvas.y * 120 / 2400, 0.01);
  Screen::SetSafeInsets(0, 0, 0, 0);
  Step();
  EXPECT_NEAR(area->GetRect().GetRect().height, canvas.y, 0.01) << "follows a change of insets";
}

TEST_F(WidgetTest, SwitchFlipsItsLookOnTapAndReports) {
  GameObject* go = GameObject::Create("Switch");
  go->GetRect().SetSizeDelta({200, 100});
  go->AddComponent<Image>();
  GameObject* on = GameObject::Create("On", go);
  GameObject* off = GameObject::Create("Off", go);
  auto* sw = go->AddComponent<meowt::SwitchButton>();
  // Wire the looks the way a prefab does.
  nlohmann::json fields = {{"m_On", "On"}, {"m_Off", "Off"}, {"m_IsOn", true}};
  FieldBinder binder(go, &fields, "test");
  sw->BindFields(binder);
  sw->SetIsOn(true);
  std::vector<bool> reported;
  sw->onValueChanged = [&](bool v) { reported.push_back(v); };
  ScriptedInput::TapOn(go);
  Step(2);
  EXPECT_FALSE(sw->IsOn());
  EXPECT_FALSE(on->IsActiveSelf());
  EXPECT_TRUE(off->IsActiveSelf());
  // Called with the callback attached and a real change from off to on, so a report from the
  // setter would show up as a second entry.
  sw->SetIsOn(true);
  EXPECT_EQ(reported, std::vector<bool>{false}) << "SetIsOn reports nothing";
}

}  // namespace
