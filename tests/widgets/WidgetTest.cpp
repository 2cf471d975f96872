#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/FieldBinder.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "support/EngineTest.h"
#include "widgets/PooledScrollList.h"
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
  EXPECT_NEAR(r.height, canvas.y * (1 - 180.0f / 2400), 0.01);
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
  sw->SetIsOn(true);
  EXPECT_EQ(reported, std::vector<bool>{false}) << "SetIsOn reports nothing";
}

}  // namespace

namespace {

// A pooled list in a 600-high viewport: 3 columns of 200 x 200 cells with 20 between them and
// 10 of padding, so a row is 220 high and about three rows are in view at a time.
struct PooledListRig {
  GameObject* view = nullptr;
  GameObject* content = nullptr;
  meowt::PooledScrollList* list = nullptr;
  std::map<const GameObject*, int> bound;  // entry -> index it shows
  int binds = 0;
  int unbinds = 0;

  PooledListRig() {
    view = GameObject::Create("View");
    view->GetRect().SetSizeDelta({700, 600});
    view->AddComponent<Image>();
    content = GameObject::Create("Content", view);
    view->AddComponent<ScrollRect>()->SetContent(content);
    list = view->AddComponent<meowt::PooledScrollList>();
    list->SetTemplate(nullptr, content);
    list->SetFactory([](GameObject* parent) { return GameObject::Create("Entry", parent); });
    list->SetLayout({200, 200}, {20, 20}, 3, 10);
    list->SetCallbacks([this](GameObject* entry, int index) { bound[entry] = index, ++binds; },
                       [this](GameObject* entry) { bound.erase(entry), ++unbinds; });
  }
  std::vector<int> BuiltIndices() const {
    std::vector<int> out;
    for (GameObject* entry : list->GetBuiltEntries()) out.push_back(list->IndexOf(entry));
    return out;
  }
};

}  // namespace

// Whatever the count, only the rows in view (and one spare row either side) are built; a list of
// 1,000 makes no more entries than one of 30, and each built entry shows the index it is bound to.
TEST_F(WidgetTest, PooledListBuildsOnlyTheRowsInView) {
  for (int count : {0, 2, 30, 1000}) {
    SCOPED_TRACE(count);
    PooledListRig rig;
    rig.list->SetCount(count);
    const int expected = std::min(count, 4 * 3);  // rows 0 to 3: three in view (the third in part) and one spare
    EXPECT_EQ(static_cast<int>(rig.list->GetBuiltEntries().size()), expected);
    EXPECT_EQ(rig.list->GetCreatedCount(), expected);
    EXPECT_FLOAT_EQ(rig.content->GetRect().GetSizeDelta().y, rig.list->ContentHeight(count));
    for (GameObject* entry : rig.list->GetBuiltEntries()) {
      EXPECT_TRUE(entry->IsActiveSelf());
      EXPECT_EQ(rig.bound.at(entry), rig.list->IndexOf(entry));
    }
    EXPECT_EQ(rig.list->GetEntry(count), nullptr);
    World::Get().Reset();
  }
}

// Scrolling a screen at a time hands the entries that left the view to the rows that came in:
// the pool never grows past one screen and its spares, every built entry is bound to its own
// index, and a new count unbinds everything first.
TEST_F(WidgetTest, PooledListReusesEntriesWhileScrolling) {
  PooledListRig rig;
  rig.list->SetCount(200);
  const int created = rig.list->GetCreatedCount();
  for (int screen = 1; screen <= 20; ++screen) {
    rig.content->GetRect().SetAnchoredPosition({0, 600.0f * static_cast<float>(screen)});
    Step();
    const std::vector<int> built = rig.BuiltIndices();
    ASSERT_FALSE(built.empty());
    const int firstRow = static_cast<int>((600.0f * static_cast<float>(screen) - 10) / 220);
    EXPECT_LE(built.front() / 3, firstRow) << "screen " << screen;
    EXPECT_GE(built.back() / 3, firstRow + 2) << "screen " << screen;
    for (GameObject* entry : rig.list->GetBuiltEntries()) EXPECT_EQ(rig.bound.at(entry), rig.list->IndexOf(entry));
  }
  // One screen of rows, one row cut at either edge and one spare either side, whatever the count.
  EXPECT_LE(rig.list->GetCreatedCount(), 3 * (rig.list->RowsPerView() + 3));
  EXPECT_GE(rig.list->GetCreatedCount(), created);
  EXPECT_EQ(rig.binds - rig.unbinds, static_cast<int>(rig.list->GetBuiltEntries().size()));

  // A scroll to a row builds it; a new, shorter count starts again from the top.
  rig.list->ScrollToRow(60);
  EXPECT_NE(rig.list->GetEntry(180), nullptr);
  rig.list->SetCount(4);
  EXPECT_EQ(rig.BuiltIndices(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_FLOAT_EQ(rig.content->GetRect().GetAnchoredPosition().y, 0);
  EXPECT_EQ(rig.bound.size(), 4u);
}

// A drag that starts on an entry moves the list (the entries' own press does not hold it back),
// and the rows that come into view are built from the pool.
TEST_F(WidgetTest, PooledListFollowsADragStartedOnAnEntry) {
  PooledListRig rig;
  rig.list->SetFactory([](GameObject* parent) {
    GameObject* entry = GameObject::Create("Entry", parent);
    entry->AddComponent<Image>();
    entry->AddComponent<Button>();
    return entry;
  });
  rig.list->SetCount(60);
  ASSERT_NE(rig.list->GetEntry(4), nullptr);
  const Vec2 from = ScriptedInput::GetCenter(*rig.list->GetEntry(4));
  ScriptedInput::DragFromTo(from, {from.x, from.y + 500}, 10);
  Step(14);
  rig.view->GetComponent<ScrollRect>()->StopMovement();
  Step();
  EXPECT_GT(rig.content->GetRect().GetAnchoredPosition().y, 400);
  EXPECT_EQ(rig.list->GetEntry(0), nullptr) << "the first row left the view";
  EXPECT_NE(rig.list->GetEntry(12), nullptr) << "row 4 came into view";
}
