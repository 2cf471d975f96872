/*
 * Drives a button with scripted pointer input and checks its click listeners, its states and the
 * hooks a derived class overrides. A test scripts a press, release, move or tap, runs a frame so
 * that the button handles it, then compares what was recorded. The probe button writes hooks and
 * state changes into one list, so their order relative to each other can be checked, while a
 * listener added in MakeButton counts clicks in the fixture.
 */
#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;

namespace {

// A button that reports its hooks and states, as a touch-effect button derived from it would.
class ProbeButton : public Button {
public:
  std::vector<std::string> events;
  void OnPointerDown(const PointerEventData& e) override {
    // Logged before the base call, because the base call is what changes the state: "down" must
    // come ahead of "state:pressed" in the list. The "(off)" form shows that the hook ran on a
    // locked button.
    events.push_back(IsInteractable() ? "down" : "down(off)");
    Button::OnPointerDown(e);
  }
  void OnPointerUp(const PointerEventData& e) override {
    events.push_back("up");
    Button::OnPointerUp(e);
  }

protected:
  void OnStateChanged(State, State current) override { events.push_back("state:" + Name(current)); }
  static std::string Name(State s) {
    switch (s) {
      case State::Normal: return "normal";
      case State::Highlighted: return "highlighted";
      case State::Pressed: return "pressed";
      case State::Disabled: return "disabled";
    }
    return "?";
  }
};

class WidgetButtonTest : public meowt::test::InputTest {
protected:
  ProbeButton* MakeButton(GameObject* parent = nullptr) {
    GameObject* go = Box("Button", {0, 0}, {300, 120}, parent);
    auto* b = go->AddComponent<ProbeButton>();
    // Registered before a test adds its own listeners, so it runs first and still counts a click
    // whose later listener destroys the button.
    b->GetOnClick().AddListener([this] { ++clicks; });
    return b;
  }
  int clicks = 0;
};

TEST_F(WidgetButtonTest, ListenersAreAddedRemovedAndClearedAndRunInOrder) {
  ProbeButton* b = MakeButton();
  std::vector<int> order;
  const int first = b->GetOnClick().AddListener([&] { order.push_back(1); });
  b->GetOnClick().AddListener([&] { order.push_back(2); });
  EXPECT_EQ(b->GetOnClick().AddListener(nullptr), 0) << "an empty function is refused";
  ScriptedInput::TapOn(b->GetGameObject());
  Frame();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  // The id from AddListener works once: the second removal finds nothing and returns false. The
  // next tap then adds a single 2, giving 1, 2, 2.
  EXPECT_TRUE(b->GetOnClick().RemoveListener(first));
  EXPECT_FALSE(b->GetOnClick().RemoveListener(first));
  ScriptedInput::TapOn(b->GetGameObject());
  Frame();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 2}));
  b->GetOnClick().RemoveAllListeners();
  ScriptedInput::TapOn(b->GetGameObject());
  Frame();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 2}));
  EXPECT_EQ(clicks, 2) << "the fixture's own listener went with the clear";
}

TEST_F(WidgetButtonTest, PressShowsStatesAndHooksRunForDerivedButtons) {
  ProbeButton* b = MakeButton();
  // There is no earlier move, so the press itself brings the pointer over the button and
  // "state:highlighted" precedes "down". On release the pointer is still inside, hence highlighted
  // again; moving to y 800 leaves the button and gives normal.
  ScriptedInput::PressAt({0, 0});
  Frame();
  ScriptedInput::ReleaseAt({0, 0});
  Frame();
  ScriptedInput::MoveTo({0, 800});
  Frame();
  EXPECT_EQ(b->events, (std::vector<std::string>{"state:highlighted", "down", "state:pressed", "up", "state:highlighted", "state:normal"}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetButtonTest, NonInteractableButtonTakesNoClickButStillGetsItsHooks) {
  struct Case {
    const char* name;
    void (*lock)(ProbeButton*, CanvasGroup*);
    void (*unlock)(ProbeButton*, CanvasGroup*);
  };
  // Both ways of locking take the button and the group, so one loop can run them; lambdas without
  // captures convert to these function pointers.
  const Case cases[] = {
      {"own flag", [](ProbeButton* b, CanvasGroup*) { b->SetInteractable(false); },
       [](ProbeButton* b, CanvasGroup*) { b->SetInteractable(true); }},
      {"closing panel's group", [](ProbeButton*, CanvasGroup* g) { g->SetInteractable(false); },
       [](ProbeButton*, CanvasGroup* g) { g->SetInteractable(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous case's objects. The click count lives in the fixture and has to be
    // zeroed separately.
    world().Reset();
    clicks = 0;
    GameObject* panel = GameObject::Create("Panel");
    auto* group = panel->AddComponent<CanvasGroup>();
    ProbeButton* b = MakeButton(panel);
    c.lock(b, group);
    Frame();
    EXPECT_EQ(b->GetState(), Selectable::State::Disabled);
    ScriptedInput::TapOn(b->GetGameObject());
    Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b->events.front(), "state:disabled");
    EXPECT_NE(std::find(b->events.begin(), b->events.end(), "down(off)"), b->events.end());
    c.unlock(b, group);
    Frame();
    EXPECT_NE(b->GetState(), Selectable::State::Disabled) << "the state follows the group within a frame";
    ScriptedInput::TapOn(b->GetGameObject());
    Frame();
    EXPECT_EQ(clicks, 1);
  }
}

TEST_F(WidgetButtonTest, ListenerThatDestroysTheButtonLetsTheOthersRun) {
  ProbeButton* b = MakeButton();
  bool later = false;
  // Runs second of three listeners, so the list is still being walked when its owner goes away.
  // After this, b dangles and the checks look the button up by name instead.
  b->GetOnClick().AddListener([b] { GameObject::DestroyImmediate(b->GetGameObject()); });
  b->GetOnClick().AddListener([&] { later = true; });
  ScriptedInput::TapAt({0, 0});
  Frame();
  EXPECT_EQ(world().FindRoot("Button"), nullptr);
  EXPECT_TRUE(later);
  EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetButtonTest, DisabledMidPressComesBackUnpressed) {
  ProbeButton* b = MakeButton();
  ScriptedInput::PressAt({0, 0});
  Frame();
  EXPECT_EQ(b->GetState(), Selectable::State::Pressed);
  b->GetGameObject()->SetActive(false);
  // The release arrives while the object is inactive, so the button gets no chance to leave
  // Pressed through it. The state is read straight after reactivation, with no frame between.
  ScriptedInput::ReleaseAt({0, 0});
  Frame();
  b->GetGameObject()->SetActive(true);
  EXPECT_EQ(b->GetState(), Selectable::State::Normal);
  EXPECT_EQ(clicks, 0);
}

}  // namespace
