/*
 * Checks where layout groups place children and what size they ask for, using rectangles worked
 * out by hand. The table tests build a fresh parent for each case, add children at meaningless
 * positions, attach a configured group and compare the result. Placement normally happens during a
 * frame, while a direct Rebuild or a preferred size query needs none. The remaining tests combine
 * groups with size fitters, both as children come and go and when one group sits inside another.
 */
#include <functional>
#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using Align = LayoutGroup::Alignment;

namespace {

class WidgetLayoutGroupTest : public meowt::test::InputTest {
protected:
  // A 400 × 600 parent centred on the origin (local x −200..200, y −300..300).
  GameObject* Parent() {
    GameObject* p = GameObject::Create("Parent");
    // The default anchors and pivot keep it centred, which gives the symmetric local ranges the
    // expected numbers rely on.
    p->GetRect().SetSizeDelta({400, 600});
    return p;
  }
  // Children of the given sizes, with varied pivots (the layout must not depend on them).
  static std::vector<GameObject*> Children(GameObject* parent, const std::vector<Vec2>& sizes) {
    // Top left, centre and bottom right, taken in turn. A group that mistook the pivot for the
    // centre would put the first child of 100 × 50 off by (50, −25).
    const Vec2 pivots[] = {{0, 1}, {0.5f, 0.5f}, {1, 0}};
    std::vector<GameObject*> out;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      GameObject* c = GameObject::Create("Child" + std::to_string(i), parent);
      c->GetRect().SetPivot(pivots[i % 3]);
      c->GetRect().SetSizeDelta(sizes[i]);
      c->GetRect().SetAnchoredPosition({999, -999});  // wherever: the group places it
      out.push_back(c);
    }
    return out;
  }
  // The centre of a child's rectangle in its parent's space, and its size.
  static Rect Placed(const GameObject* c) {
    const RectTransform& t = c->GetRect();
    // The local position is where the pivot lies, and the rectangle is relative to the pivot, so
    // adding its centre cancels the pivot out. The returned Rect holds this centre in x and y, not
    // a corner.
    const Vec2 centre = t.GetLocalPosition() + t.GetRect().Center();
    const Vec2 size = t.GetSize();
    return {centre.x, centre.y, size.x, size.y};
  }
};

// Padding left 10, right 20, top 30, bottom 40 (padded area x −190..180, y −260..270) and
// children of 100 × 50, 150 × 60 and 80 × 70 spaced 5 apart (grids: 5 cells of 100 × 80,
// spacing 10 × 20, padding 10). Each row gives the children's centres and sizes.
TEST_F(WidgetLayoutGroupTest, ChildPositionsTable) {
  const std::vector<Vec2> line = {{100, 50}, {150, 60}, {80, 70}};
  struct Case {
    const char* name;
    std::function<LayoutGroup*(GameObject*)> make;
    std::vector<Rect> expected;  // centre x, centre y, width, height
  };
  const auto vertical = [](Align a, bool controlWidth) {
    // Captures by copy, because the closure is stored in the table and called long after this
    // factory's arguments are gone.
    return [=](GameObject* p) {
      auto* g = p->AddComponent<VerticalLayoutGroup>();
      g->SetPadding({10, 20, 30, 40});
      g->SetSpacing(5);
      g->SetChildAlignment(a);
      g->SetControlChildSize(controlWidth, false);
      return static_cast<LayoutGroup*>(g);
    };
  };
  // With width control the children share what padding and gaps leave: (400 − 30 − 2 × 5) / 3 =
  // 120 each. With height control each takes the full padded height, 600 − 70 = 530.
  const auto horizontal = [](Align a, bool controlWidth, bool controlHeight) {
    return [=](GameObject* p) {
      auto* g = p->AddComponent<HorizontalLayoutGroup>();
      g->SetPadding({10, 20, 30, 40});
      g->SetSpacing(5);
      g->SetChildAlignment(a);
      g->SetControlChildSize(controlWidth, controlHeight);
      return static_cast<LayoutGroup*>(g);
    };
  };
  using Corner = GridLayoutGroup::Corner;
  using Constraint = GridLayoutGroup::Constraint;
  using StartAxis = GridLayoutGroup::StartAxis;
  // The padded area is 380 wide, so the flexible grid fits three columns (3 × 100 + 2 × 10 = 320)
  // but not four (430). Two centred columns make three rows, a block of 210 × 280; from the lower
  // right the first cell's centre is (105 − 50, −140 + 40) = (55, −100), and filling goes
  // leftwards, then up.
  const auto grid = [](Corner corner, StartAxis axis, Constraint constraint, int count, Align a) {
    return [=](GameObject* p) {
      auto* g = p->AddComponent<GridLayoutGroup>();
      g->SetPadding({10, 10, 10, 10});
      g->SetCellSize({100, 80});
      g->SetSpacing({10, 20});
      g->SetStartCorner(corner);
      g->SetStartAxis(axis);
      g->SetConstraint(constraint, count);
      g->SetChildAlignment(a);
      return static_cast<LayoutGroup*>(g);
    };
  };
  // Vertical, upper left: the first child's centre is (−190 + 50, 270 − 25) = (−140, 245), and the
  // second's y is 270 − 50 − 5 − 30 = 185. Aligned to the bottom, the stack is 190 tall including
  // gaps, so it starts at −260 + 190 = −70 and the first centre is −95.
  const std::vector<Case> cases = {
      {"vertical, upper left", vertical(Align::UpperLeft, false), {{-140, 245, 100, 50}, {-115, 185, 150, 60}, {-150, 115, 80, 70}}},
      {"vertical, middle centre", vertical(Align::MiddleCenter, false), {{-5, 75, 100, 50}, {-5, 15, 150, 60}, {-5, -55, 80, 70}}},
      {"vertical, lower right, rows fill the width",
       vertical(Align::LowerRight, true),
       {{-5, -95, 370, 50}, {-5, -155, 370, 60}, {-5, -225, 370, 70}}},
      {"horizontal, middle left", horizontal(Align::MiddleLeft, false, false), {{-140, 5, 100, 50}, {-10, 5, 150, 60}, {110, 5, 80, 70}}},
      {"horizontal, upper right, full height",
       horizontal(Align::UpperRight, false, true),
       {{-110, 5, 100, 530}, {20, 5, 150, 530}, {140, 5, 80, 530}}},
      {"horizontal, upper left, width shared",
       horizontal(Align::UpperLeft, true, false),
       {{-130, 245, 120, 50}, {-5, 240, 120, 60}, {120, 235, 120, 70}}},
      {"grid, flexible: three columns fit",
       grid(Corner::UpperLeft, StartAxis::Horizontal, Constraint::Flexible, 1, Align::UpperLeft),
       {{-140, 250, 100, 80}, {-30, 250, 100, 80}, {80, 250, 100, 80}, {-140, 150, 100, 80}, {-30, 150, 100, 80}}},
      {"grid, two columns from the lower right, centred",
       grid(Corner::LowerRight, StartAxis::Horizontal, Constraint::FixedColumnCount, 2, Align::MiddleCenter),
       {{55, -100, 100, 80}, {-55, -100, 100, 80}, {55, 0, 100, 80}, {-55, 0, 100, 80}, {55, 100, 100, 80}}},
      {"grid, two rows filled down first",
       grid(Corner::UpperLeft, StartAxis::Vertical, Constraint::FixedRowCount, 2, Align::UpperLeft),
       {{-140, 250, 100, 80}, {-140, 150, 100, 80}, {-30, 250, 100, 80}, {-30, 150, 100, 80}, {80, 250, 100, 80}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world().Reset();
    GameObject* parent = Parent();
    // Three expected rectangles mean a line, five a grid. Grid children start at 30 × 30, so
    // finding them at 100 × 80 proves that the cell size replaced their own.
    const std::vector<Vec2> sizes = c.expected.size() == 3 ? line : std::vector<Vec2>(5, Vec2{30, 30});
    const std::vector<GameObject*> children = Children(parent, sizes);
    c.make(parent);
    Frame();  // the group lays out in LateUpdate
    for (std::size_t i = 0; i < children.size(); ++i) {
      const Rect got = Placed(children[i]);
      const Rect& want = c.expected[i];
      EXPECT_NEAR(got.x, want.x, 1e-3) << "child " << i;
      EXPECT_NEAR(got.y, want.y, 1e-3) << "child " << i;
      EXPECT_NEAR(got.width, want.width, 1e-3) << "child " << i;
      EXPECT_NEAR(got.height, want.height, 1e-3) << "child " << i;
    }
  }
}

TEST_F(WidgetLayoutGroupTest, FitterFollowsChildrenAddedHiddenAndRemoved) {
  GameObject* content = GameObject::Create("Content");
  content->GetRect().SetAnchors({0, 1}, {1, 1});  // top edge of the canvas, full width
  // Anchored and pivoted at the top edge, so a change of height moves the bottom edge and leaves
  // the top in place. Child positions inside are therefore negative, counted down from 0.
  content->GetRect().SetPivot({0.5f, 1});
  content->GetRect().SetSizeDelta({0, 0});
  auto* group = content->AddComponent<VerticalLayoutGroup>();
  group->SetPadding({0, 0, 10, 10});
  group->SetSpacing(4);
  content->AddComponent<ContentSizeFitter>();
  std::vector<GameObject*> rows;
  for (int i = 0; i < 3; ++i) rows.push_back(Box("Row", {0, 0}, {200, 100}, content));
  Frame();
  // Three rows, two gaps and the padding make 328. The third row's centre lies below the top
  // padding, two steps of 104 and half a row: −268.
  EXPECT_NEAR(content->GetRect().GetSize().y, 3 * 100 + 2 * 4 + 20, 1e-3);
  EXPECT_NEAR(content->GetRect().GetSize().x, 1080, 1e-3) << "the width is not fitted";
  EXPECT_NEAR(Placed(rows[2]).y, -10 - 2 * 104 - 50, 1e-3);

  rows[1]->SetActive(false);
  Frame();
  EXPECT_NEAR(content->GetRect().GetSize().y, 2 * 100 + 4 + 20, 1e-3);
  EXPECT_NEAR(Placed(rows[2]).y, -10 - 104 - 50, 1e-3) << "hidden rows leave no gap";

  // The hidden second row still exists but takes no space, so the height comes from the third row
  // and the late one: 100 + 300 + 4 + 20 = 424.
  GameObject::Destroy(rows[0]);
  Box("Late", {0, 0}, {200, 300}, content);
  Frame();
  Frame();
  EXPECT_NEAR(content->GetRect().GetSize().y, 100 + 300 + 4 + 20, 1e-3);
  EXPECT_NEAR(content->GetRect().GetPosition().y, 960, 1e-3) << "the top edge stays where it is";
}

TEST_F(WidgetLayoutGroupTest, NestedGroupsAreMeasuredBeforeTheirParent) {
  GameObject* outer = GameObject::Create("Outer");
  outer->GetRect().SetPivot({0.5f, 1});
  auto* column = outer->AddComponent<VerticalLayoutGroup>();
  column->SetSpacing(10);
  // Height is fitted without being asked for, but width has to be switched on. Otherwise the outer
  // width would not follow the row.
  auto* fitter = outer->AddComponent<ContentSizeFitter>();
  fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  Box("Title", {0, 0}, {100, 40}, outer);
  GameObject* row = GameObject::Create("Row", outer);
  auto* rowGroup = row->AddComponent<HorizontalLayoutGroup>();
  rowGroup->SetSpacing(10);
  auto* rowFitter = row->AddComponent<ContentSizeFitter>();
  rowFitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  for (int i = 0; i < 3; ++i) Box("Cell", {0, 0}, {100, 60}, row);
  // No frame runs in this test, so this single call must size the inner row first. The row becomes
  // 3 × 100 + 2 × 10 = 320 wide; the column then takes the wider of 320 and 100, and 40 + 10 + 60
  // = 110 in height. A stale row size would make both wrong.
  column->Rebuild();  // once, from the top
  EXPECT_EQ(row->GetRect().GetSize(), Vec2(320, 60));
  EXPECT_EQ(outer->GetRect().GetSize(), Vec2(320, 110));
  // The last cell ends at the row's right edge, 160 from its centre, so its own centre is at 160 −
  // 50 = 110.
  EXPECT_NEAR(Placed(row->GetChild(2)).x, 110, 1e-3);
}

TEST_F(WidgetLayoutGroupTest, PreferredSizesTable) {
  struct Case {
    const char* name;
    std::function<LayoutGroup*(GameObject*)> make;
    Vec2 expected;
  };
  // Padding is 30 across and 70 down in the first two cases. The grid has none: two cells of 180
  // and a gap take 370 of the parent's 400, a third column would need 560, so three children need
  // two rows.
  const std::vector<Case> cases = {
      {"vertical: widest child, heights and gaps",
       [](GameObject* p) {
         auto* g = p->AddComponent<VerticalLayoutGroup>();
         g->SetPadding({10, 20, 30, 40});
         g->SetSpacing(5);
         return static_cast<LayoutGroup*>(g);
       },
       {30 + 150, 70 + 180 + 10}},
      {"horizontal: widths and gaps, tallest child",
       [](GameObject* p) {
         auto* g = p->AddComponent<HorizontalLayoutGroup>();
         g->SetPadding({10, 20, 30, 40});
         g->SetSpacing(5);
         return static_cast<LayoutGroup*>(g);
       },
       {30 + 330 + 10, 70 + 70}},
      {"grid: the rows the width allows",
       [](GameObject* p) {
         auto* g = p->AddComponent<GridLayoutGroup>();
         g->SetCellSize({180, 50});
         g->SetSpacing({10, 10});
         return static_cast<LayoutGroup*>(g);
       },
       {2 * 180 + 10, 2 * 50 + 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world().Reset();
    GameObject* parent = Parent();
    Children(parent, {{100, 50}, {150, 60}, {80, 70}});
    LayoutGroup* g = c.make(parent);
    // Asked for directly, with no frame run first, so the answer cannot depend on an earlier
    // layout pass.
    EXPECT_EQ(g->GetPreferredSize(), c.expected);
  }
}

}  // namespace
