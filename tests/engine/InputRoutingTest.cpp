/*
 * Checks which object receives each pointer, drag and key event, using scripted input and small
 * scenes built from boxes. Scripted events wait until Frame runs, where they are handled in order;
 * the recorders then append entries such as "A:Down" to one log shared by the whole test. Most
 * tests compare that log with an expected sequence, so the order across objects counts as much as
 * the events themselves. Positions are in canvas units with the origin at the screen centre, and
 * two units make one pixel, which matters wherever the drag threshold is involved.
 */
#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;
using meowt::test::DragRecorder;
using meowt::test::FakeClipper;
using meowt::test::PointerRecorder;

namespace {

class InputRoutingTest : public meowt::test::InputTest {
protected:
  // Every recorder writes to the fixture's single log, which keeps the order of events between
  // different objects.
  PointerRecorder* Record(GameObject* go) { return go->AddComponent<PointerRecorder>(&log); }
  DragRecorder* RecordDrags(GameObject* go) { return go->AddComponent<DragRecorder>(&log); }
};

// One scene, many taps: each row says what the raycast finds at a point and who gets the
// click (after bubbling up to the first click handler).
TEST_F(InputRoutingTest, TopmostTargetWinsHonouringGroupsClippersAndBubbling) {
  // Covers the full canvas, so a row that expects "Back" shows that everything above let the
  // pointer through.
  Record(Box("Back", {0, 0}, {1080, 1920}));
  Record(Box("A", {-200, 400}, {200, 200}));
  Record(Box("B", {-150, 400}, {200, 200}));  // later sibling: on top of A where they overlap

  Record(Box("UnderPass", {200, 400}, {300, 300}));
  GameObject* pass = GameObject::Create("Pass");
  // Takes C out of the raycast although it lies on top, so the tap reaches UnderPass below it.
  pass->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  Record(Box("C", {200, 400}, {200, 200}, pass));
  GameObject* rescued = Record(Box("Rescued", {200, 150}, {100, 100}, pass))->GetGameObject();
  auto* own = rescued->AddComponent<CanvasGroup>();
  // Cuts Rescued off from the Pass group above it, so it can be hit again while its sibling C
  // can't.
  own->SetIgnoreParentGroups(true);

  Record(Box("UnderLocked", {-200, -200}, {300, 300}));
  GameObject* locked = GameObject::Create("Locked");
  locked->AddComponent<CanvasGroup>()->SetInteractable(false);
  GameObject* lockedButton = Box("LockedButton", {-200, -200}, {200, 200}, locked);
  // Writes a click in the recorders' format, so an unwanted click on the locked button would turn
  // up in the log.
  lockedButton->AddComponent<Button>()->GetOnClick().AddListener([this] { log.push_back("LockedButton:Click"); });

  GameObject* mask = Box("Mask", {200, -400}, {200, 200});
  mask->AddComponent<FakeClipper>();
  Record(Box("Masked", {100, 0}, {200, 200}, mask));  // world x 200..400; the mask shows 100..300

  Box("Hidden", {0, -800}, {200, 200})->SetActive(false);
  Box("Deco", {0, 800}, {200, 200}, nullptr, /*raycastTarget=*/false);

  GameObject* parent = Record(Box("Parent", {-300, -700}, {300, 300}))->GetGameObject();
  // Parent spans x -450..-150 and Child -350..-250, so a tap at -410 meets the parent alone.
  Record(Box("Child", {0, 0}, {100, 100}, parent));

  GameObject* bubble = Record(Box("Bubble", {350, 800}, {200, 200}))->GetGameObject();
  Box("Leaf", {0, 0}, {100, 100}, bubble);  // no handler of its own

  GameObject* disabledGraphic = Box("DisabledGraphic", {450, -800}, {100, 100});
  // Only the graphic is switched off; the object stays active, unlike Hidden above.
  disabledGraphic->GetComponent<Graphic>()->SetEnabled(false);

  // `hit` is what the raycast finds and `clicked` is who handles the click. They differ for Leaf,
  // which passes the click up to Bubble, and for the locked button, which blocks but does not
  // click.
  struct Case {
    const char* name;
    Vec2 point;
    const char* hit;
    const char* clicked;  // "" for no click at all
  };
  // A spans x -300..-100 and B -250..-50, so -160 lies in both and -280 only in A. For the clipper
  // rows, Masked reaches from 200 to 400 but the mask ends at 300: 250 is visible and 350 is cut
  // away.
  const Case cases[] = {
      {"later sibling on top", {-160, 400}, "B", "B"},
      {"lower sibling where uncovered", {-280, 400}, "A", "A"},
      {"background elsewhere", {0, 0}, "Back", "Back"},
      {"group without raycast blocking lets through", {200, 400}, "UnderPass", "UnderPass"},
      {"child group ignoring parents blocks again", {200, 150}, "Rescued", "Rescued"},
      {"non-interactable group: no click, still blocks", {-200, -200}, "LockedButton", ""},
      {"inside clipper", {250, -400}, "Masked", "Masked"},
      {"outside clipper falls to what is below", {350, -400}, "Back", "Back"},
      {"inactive object ignored", {0, -800}, "Back", "Back"},
      {"graphic not a raycast target ignored", {0, 800}, "Back", "Back"},
      {"disabled graphic ignored", {450, -800}, "Back", "Back"},
      {"child over its parent", {-300, -700}, "Child", "Child"},
      {"parent around its child", {-410, -700}, "Parent", "Parent"},
      {"click bubbles to the first handler", {350, 800}, "Leaf", "Bubble"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HitName(c.point), std::string(c.hit)) << c.name;
    // Drops what the row before left behind, including hover events.
    log.clear();
    ScriptedInput::TapAt(c.point);
    Frame();
    const std::vector<std::string> clicks = Only(log, ":Click");
    if (*c.clicked == '\0')
      EXPECT_TRUE(clicks.empty()) << c.name << ": " << (clicks.empty() ? "" : clicks[0]);
    else
      EXPECT_EQ(clicks, std::vector<std::string>{std::string(c.clicked) + ":Click"}) << c.name;
  }
}

TEST_F(InputRoutingTest, ClickNeedsDownAndUpOnTheSameObjectWithinTheThreshold) {
  Record(Box("A", {-200, 0}, {200, 200}));
  Record(Box("B", {200, 0}, {200, 200}));
  struct Case {
    const char* name;
    Vec2 down, move, up;
    std::vector<std::string> expected;
  };
  // Up goes to the object that was pressed, even when the pointer is released elsewhere; B gets no
  // Up for a press that began on nothing. Moving from -200 to -160 is 40 units or 20 px, and
  // coming back does not restore the click.
  const Case cases[] = {
      {"released on another object", {-200, 0}, {-200, 0}, {200, 0}, {"A:Down", "A:Up"}},
      {"small wobble still clicks (18 units = 9 px)", {-200, 0}, {-182, 0}, {-182, 0}, {"A:Down", "A:Up", "A:Click"}},
      {"past the threshold and back: no click", {-200, 0}, {-160, 0}, {-200, 0}, {"A:Down", "A:Up"}},
      {"pressed on nothing, released on B", {0, 600}, {0, 600}, {200, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    ScriptedInput::PressAt(c.down);
    ScriptedInput::MoveTo(c.move);
    ScriptedInput::ReleaseAt(c.up);
    // Press, move and release are all handled within this one frame, in the order they were
    // queued.
    Frame();
    EXPECT_EQ(WithoutHover(log), c.expected);
  }
}

TEST_F(InputRoutingTest, DragPastThresholdDeliversBeginDragEndAndNoClick) {
  DragRecorder* rec = RecordDrags(Box("Pad", {0, 0}, {600, 600}));
  ScriptedInput::PressAt({0, 0});
  ScriptedInput::MoveTo({0, 10});  // 5 px: not yet a drag
  Frame();
  // InitDrag has already been delivered although the pointer is still within the threshold;
  // BeginDrag has to wait until it is passed.
  EXPECT_EQ(WithoutHover(log), (std::vector<std::string>{"Pad:Down", "Pad:InitDrag"}));
  EXPECT_FALSE(EventSystem::IsDragging());
  ScriptedInput::MoveTo({0, 30});  // 15 px from the press
  Frame();
  EXPECT_TRUE(EventSystem::IsDragging());
  ScriptedInput::MoveTo({0, 50});
  Frame();
  // The delta counts from the previous move, 50 - 30 = 20, and not from the press.
  EXPECT_EQ(rec->lastDelta, Vec2(0, 20));
  ScriptedInput::ReleaseAt({0, 50});
  Frame();
  // The move that crosses the threshold delivers both BeginDrag and Drag, so two moves give two
  // Drags. At the end, Up comes before EndDrag.
  EXPECT_EQ(WithoutHover(log),
            (std::vector<std::string>{"Pad:Down", "Pad:InitDrag", "Pad:BeginDrag", "Pad:Drag", "Pad:Drag", "Pad:Up", "Pad:EndDrag"}));
  EXPECT_FALSE(EventSystem::IsDragging());
}

TEST_F(InputRoutingTest, ButtonUnderDragHandlerLetsGoWhenDragBegins) {
  GameObject* list = Box("List", {0, 0}, {800, 800});
  RecordDrags(list);
  // Item has a button but no drag handler, so the button takes the press while the drag goes to
  // its parent List.
  GameObject* item = Box("Item", {0, 0}, {200, 200}, list);
  auto* button = item->AddComponent<Button>();
  int clicks = 0;
  button->GetOnClick().AddListener([&] { ++clicks; });
  ScriptedInput::PressAt({0, 0});
  Frame();
  EXPECT_TRUE(button->IsPointerDown());
  ScriptedInput::MoveTo({0, 40});
  Frame();
  EXPECT_FALSE(button->IsPointerDown()) << "the drag took the press over";
  // There is no List:Down, because the button under the pointer took the press.
  EXPECT_EQ(WithoutHover(log), (std::vector<std::string>{"List:InitDrag", "List:BeginDrag", "List:Drag"}));
  // Released where the press began, on the button itself, which must still not count as a click.
  ScriptedInput::ReleaseAt({0, 0});
  Frame();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(log.back(), "List:EndDrag");
}

// Whatever goes between down and up, the dead object gets nothing and nothing crashes
// (these run under AddressSanitizer).
TEST_F(InputRoutingTest, ObjectDestroyedBetweenDownAndUpGetsNoClick) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas can't capture anything and get the test passed in
    // for the row that needs a frame.
    void (*destroy)(GameObject* target, InputRoutingTest* test);
  };
  const Case cases[] = {
      {"destroyed at once", [](GameObject* t, InputRoutingTest*) { GameObject::DestroyImmediate(t); }},
      {"destroy pending", [](GameObject* t, InputRoutingTest*) { GameObject::Destroy(t); }},
      {"destroyed with a frame in between",
       [](GameObject* t, InputRoutingTest* test) {
         GameObject::Destroy(t);
         test->Frame();
       }},
      {"parent destroyed", [](GameObject* t, InputRoutingTest*) { GameObject::DestroyImmediate(t->GetParent()); }},
      {"deactivated", [](GameObject* t, InputRoutingTest*) { t->SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row builds its scene anew, as the row before destroyed or deactivated part of its own.
    world().Reset();
    log.clear();
    Record(Box("Under", {0, 0}, {600, 600}));
    // Gives the target a parent, for the row that destroys it through the parent.
    GameObject* holder = GameObject::Create("Holder");
    GameObject* target = Box("Target", {0, 0}, {200, 200}, holder);
    RecordDrags(target);
    ScriptedInput::PressAt({0, 0});
    Frame();
    // The press has been delivered by now; the move and the release are still to come and would
    // belong to the target.
    c.destroy(target, this);
    ScriptedInput::MoveTo({0, 60});
    ScriptedInput::ReleaseAt({0, 0});
    Frame();
    EXPECT_TRUE(Only(log, ":Click").empty()) << c.name;
    EXPECT_TRUE(Only(log, ":Up").empty()) << c.name;
    // The next press works normally.
    log.clear();
    // (250, 250) is inside Under, which reaches to 300, but outside the target's area, which ends
    // at 100. The click shows that the broken-off press no longer holds the pointer.
    ScriptedInput::TapAt({250, 250});
    Frame();
    EXPECT_EQ(Only(log, ":Click"), std::vector<std::string>{"Under:Click"}) << c.name;
  }
}

// Handlers that destroy objects while the event is being delivered.
class SelfDestroyer : public Component, public IPointerDownHandler, public IPointerClickHandler {
public:
  // Chooses the moment of destruction: true for the press, false to survive it and act on the
  // click.
  bool onDown = true;
  void OnPointerDown(const PointerEventData&) override {
    if (onDown) GameObject::DestroyImmediate(GetGameObject());
  }
  // Destroys the parent, and this object with it, so it is meant for an object that has one. A is
  // a root and dies in OnPointerDown before a click can come.
  void OnPointerClick(const PointerEventData&) override { GameObject::DestroyImmediate(GetGameObject()->GetParent()); }
};

TEST_F(InputRoutingTest, HandlersDestroyingTheirObjectsMidEventAreSafe) {
  GameObject* a = Box("A", {0, 0}, {200, 200});
  a->AddComponent<SelfDestroyer>();
  // Added after the destroyer, so the object dies while another handler on it is still in line for
  // the same event.
  a->AddComponent<PointerRecorder>(&log);  // a neighbour on the dying object
  ScriptedInput::TapAt({0, 0});
  Frame();
  EXPECT_EQ(world().FindRoot("A"), nullptr);
  EXPECT_TRUE(Only(log, ":Click").empty());

  GameObject* holder = GameObject::Create("Holder");
  GameObject* b = Box("B", {0, 0}, {200, 200}, holder);
  b->AddComponent<SelfDestroyer>()->onDown = false;
  auto* button = b->AddComponent<Button>();
  // A listener that destroys the hierarchy its own button belongs to, with a second listener
  // behind it in the list.
  button->GetOnClick().AddListener([&] { GameObject::DestroyImmediate(holder); });
  button->GetOnClick().AddListener([&] { log.push_back("second listener"); });
  ScriptedInput::TapAt({0, 0});
  Frame();
  EXPECT_EQ(world().FindRoot("Holder"), nullptr);
}

TEST_F(InputRoutingTest, SecondPointerIsIgnoredWhileOneIsPressed) {
  Record(Box("A", {-200, 0}, {200, 200}));
  Record(Box("B", {200, 0}, {200, 200}));
  ScriptedInput::PressAt({-200, 0}, 0);
  ScriptedInput::PressAt({200, 0}, 1);
  // 300 units is far past the threshold, yet it must not spoil the click of pointer 0.
  ScriptedInput::MoveTo({200, 300}, 1);
  ScriptedInput::ReleaseAt({200, 0}, 1);
  ScriptedInput::ReleaseAt({-200, 0}, 0);
  Frame();
  // B gets nothing at all from pointer 1, neither the press nor the release.
  EXPECT_EQ(WithoutHover(log), (std::vector<std::string>{"A:Down", "A:Up", "A:Click"}));
  // Once released, any pointer may press.
  log.clear();
  ScriptedInput::TapAt({200, 0}, 1);
  Frame();
  EXPECT_EQ(Only(log, ":Click"), std::vector<std::string>{"B:Click"});
}

TEST_F(InputRoutingTest, LostReleaseEndsThePreviousPressWithoutClick) {
  Record(Box("A", {-200, 0}, {200, 200}));
  Record(Box("B", {200, 0}, {200, 200}));
  ScriptedInput::PressAt({-200, 0});
  ScriptedInput::PressAt({200, 0});  // the release of A never came
  ScriptedInput::ReleaseAt({200, 0});
  Frame();
  // The second press closes the first before it starts its own: A gets its Up ahead of B:Down, and
  // no click.
  EXPECT_EQ(WithoutHover(log), (std::vector<std::string>{"A:Down", "A:Up", "B:Down", "B:Up", "B:Click"}));
}

TEST_F(InputRoutingTest, CancelPointerEndsPressAndDragWithoutClick) {
  RecordDrags(Box("Pad", {0, 0}, {600, 600}));
  ScriptedInput::PressAt({0, 0});
  ScriptedInput::MoveTo({0, 100});
  Frame();
  EventSystem::CancelPointer();
  // This release finds no press left to end, so Up and EndDrag appear once each, from the cancel.
  ScriptedInput::ReleaseAt({0, 100});
  Frame();
  EXPECT_EQ(WithoutHover(log),
            (std::vector<std::string>{"Pad:Down", "Pad:InitDrag", "Pad:BeginDrag", "Pad:Drag", "Pad:Up", "Pad:EndDrag"}));
  EXPECT_EQ(log.back(), "Pad:Exit") << "the hover chain is left";
}

TEST_F(InputRoutingTest, HoverEntersAndExitsTheChainAndMovesReachTheHoveredObject) {
  GameObject* panel = Box("Panel", {0, 0}, {800, 800});
  Record(panel);
  Record(Box("Left", {-200, 0}, {200, 200}, panel));
  Record(Box("Right", {200, 0}, {200, 200}, panel));
  ScriptedInput::MoveTo({-200, 0});
  ScriptedInput::MoveTo({-190, 0});
  ScriptedInput::MoveTo({200, 0});
  ScriptedInput::MoveTo({0, 1500});
  Frame();
  // Entering goes from the outside in, leaving from the inside out. Panel belongs to both chains,
  // so crossing from Left to Right sends it nothing, and moves go to the innermost object only.
  EXPECT_EQ(log, (std::vector<std::string>{"Panel:Enter", "Left:Enter", "Left:Move", "Left:Move", "Left:Exit", "Right:Enter", "Right:Move",
                                           "Right:Exit", "Panel:Exit"}));
  // The position is tracked even where no object lies under the pointer.
  EXPECT_EQ(Input::GetPointerPosition(), Vec2(0, 1500));
}

TEST_F(InputRoutingTest, QuickSecondClickOnTheSameObjectCountsTwo) {
  PointerRecorder* rec = Record(Box("A", {0, 0}, {200, 200}));
  ScriptedInput::TapAt({0, 0});
  Frame();
  EXPECT_EQ(rec->lastClickCount, 1);
  ScriptedInput::TapAt({0, 0});
  Frame(6);  // 0.1 s later
  EXPECT_EQ(rec->lastClickCount, 2);
  // Thirty frames of 1/60 s make half a second, which is longer than the time allowed between the
  // clicks of one series.
  Frame(30);
  ScriptedInput::TapAt({0, 0});
  Frame();
  EXPECT_EQ(rec->lastClickCount, 1) << "half a second later starts over";
}

TEST_F(InputRoutingTest, KeysAreReadForTheFrameTheyWentDown) {
  InputEvent down;
  down.type = InputEvent::Type::KeyDown;
  down.key = KeyA;
  InputQueue::Push(down);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyA));
  EXPECT_TRUE(Input::GetKey(KeyA));
  EXPECT_FALSE(Input::GetKeyDown(KeyA + 1));
  // GetKeyDown reports only the change in the current frame, while GetKey reports that the key is
  // held; a repeat must leave the first false and the second true.
  InputEvent repeat = down;
  repeat.repeat = true;
  InputQueue::Push(repeat);
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(KeyA)) << "a held key's repeat is not a new press";
  EXPECT_TRUE(Input::GetKey(KeyA));
  ScriptedInput::PressKey(KeyReturn);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyReturn));
  // Down and up fall into the same frame here: both changes are reported, yet the key no longer
  // counts as held.
  EXPECT_TRUE(Input::GetKeyUp(KeyReturn));
  EXPECT_FALSE(Input::GetKey(KeyReturn));
  // The next frame clears the changes, even though no new event comes in.
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(KeyReturn));
}

TEST_F(InputRoutingTest, ScriptedTapOnHitsTheWorldCentreOfATransformedRect) {
  GameObject* board = GameObject::Create("Board");
  board->GetRect().SetLocalRotationZ(45);
  board->GetRect().SetLocalScale({2, 2, 1});
  board->GetRect().SetAnchoredPosition({100, -300});
  GameObject* cat = Box("Cat", {75, 0}, {75, 150}, board);
  // The centre is at 0.5 of the size and the pivot at -0.5, so the centre lies a full 75 units
  // across and 150 up from the pivot before any rotation. A tap aimed at the pivot would miss the
  // cat.
  cat->GetRect().SetPivot({-0.5f, -0.5f});  // the pivot lies outside the rectangle
  cat->GetRect().SetLocalRotationZ(-90);
  Record(cat);
  ASSERT_TRUE(ScriptedInput::TapOn(cat));
  Frame();
  EXPECT_EQ(Only(log, ":Click"), std::vector<std::string>{"Cat:Click"});

  LogCapture capture;
  // A null target is refused with false and a log message, and does not crash.
  EXPECT_FALSE(ScriptedInput::TapOn(nullptr));
  EXPECT_TRUE(capture.Contains("TapOn"));
}

TEST_F(InputRoutingTest, ScriptedDragSpreadsOneStepPerFrame) {
  RecordDrags(Box("Pad", {0, 0}, {800, 800}));
  ScriptedInput::DragFromTo({0, 0}, {0, 200}, 4);
  int frames = 0;
  // The limit of 20 ends the loop if the script never becomes idle.
  while (!ScriptedInput::IsIdle() && frames < 20) {
    Frame();
    ++frames;
  }
  Frame();
  EXPECT_EQ(frames, 6) << "press, four moves, release";
  // Each of the four steps is 200 / 4 = 50 units or 25 px, so the first already passes the
  // threshold and brings BeginDrag together with its Drag. Four moves therefore give four Drags.
  EXPECT_EQ(WithoutHover(log), (std::vector<std::string>{"Pad:Down", "Pad:InitDrag", "Pad:BeginDrag", "Pad:Drag", "Pad:Drag", "Pad:Drag",
                                                         "Pad:Drag", "Pad:Up", "Pad:EndDrag"}));
}

}  // namespace
