/*
 * Checks where rectangles land: first by the layout formula alone, then in a tree of objects, then
 * against the window. The formula cases pass a parent rectangle straight to RectTransform::Layout
 * and build no objects. The tree tests create objects in the fixture's world and compare drawn
 * vertices, rotated children and window pixels with the transform's own answers. The window size
 * is static state in Screen, so the tree fixture sets it before a test and puts it back
 * afterwards.
 */
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRenderer.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// One row for the formula. Anchors are fractions of the parent and the pivot is a fraction of the
// rectangle itself; expectPosition is where the pivot lands, not the lower-left corner.
struct LayoutCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Vec2 expectPosition, expectSize;
};

// The parent rectangle is 400 × 200 with its lower-left corner at (-100, -50).
const Rect kParent{-100, -50, 400, 200};

class LayoutMathTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutMathTest, PlacesPivotAndSizesRectangle) {
  const LayoutCase& c = GetParam();
  Vec2 position, size;
  // The pivot goes to the point that lies at the pivot's own fraction between the two anchors,
  // plus anchoredPosition. The size is the span between the anchors plus sizeDelta, so with equal
  // anchors it is sizeDelta alone.
  RectTransform::Layout(kParent, c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition, c.sizeDelta, &position, &size);
  EXPECT_FLOAT_EQ(position.x, c.expectPosition.x);
  EXPECT_FLOAT_EQ(position.y, c.expectPosition.y);
  EXPECT_FLOAT_EQ(size.x, c.expectSize.x);
  EXPECT_FLOAT_EQ(size.y, c.expectSize.y);
}

// StretchHeightLeftColumn, for example: x = -100 + 10 = -90, y is halfway from -50 to 150, which
// is 50, and the height is 200 + 0. StretchWithInset has a negative sizeDelta that shrinks the
// span: 400 - 40 = 360 by 200 - 20 = 180.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutMathTest,
    ::testing::Values(LayoutCase{"CentredPoint", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 30}, {100, 50}, {50, 30}},
                      LayoutCase{"CentredOffset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {50, 30}, {110, 30}, {50, 30}},
                      LayoutCase{"TopLeftCorner", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {80, 40}, {-95, 145}, {80, 40}},
                      LayoutCase{"BottomRightCorner", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {80, 40}, {295, -45}, {80, 40}},
                      LayoutCase{"StretchAll", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}, {400, 200}},
                      LayoutCase{"StretchWithInset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {100, 50}, {360, 180}},
                      LayoutCase{"StretchWidthTopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {100, 150}, {400, 60}},
                      LayoutCase{"StretchHeightLeftColumn", {0, 0}, {0, 1}, {0, 0.5f}, {10, 0}, {70, 0}, {-90, 50}, {70, 200}},
                      LayoutCase{"StretchPivotLowerLeft", {0.25f, 0.25f}, {0.75f, 0.75f}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 100}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

class LayoutTreeTest : public meowt::test::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetPixelSize(540, 960);
  }
  void TearDown() override {
    // Canvas cases change the size, and it would otherwise carry over into whatever test runs
    // next.
    Screen::SetPixelSize(540, 960);
    EngineTest::TearDown();
  }
};

// The draw walk computes transforms incrementally; they must agree with RectTransform's own
// queries for stretched children of rotated and scaled parents.
TEST_F(LayoutTreeTest, DrawnCornersMatchTransformQueriesUnderRotatedScaledParents) {
  GameObject* root = GameObject::Create("Root");
  root->GetRect().SetAnchors({0, 0}, {0, 0});
  root->GetRect().SetPivot({0, 0});
  root->GetRect().SetAnchoredPosition({300, 400});
  root->GetRect().SetSizeDelta({400, 300});
  root->GetRect().SetLocalRotationZ(30);
  root->GetRect().SetLocalScale({1.5f, 0.5f, 1});
  GameObject* mid = GameObject::Create("Mid", root);
  mid->GetRect().SetAnchors({0.1f, 0.2f}, {0.9f, 0.8f});
  // Added to the anchor span: 0.8 × 400 - 20 = 300 wide and 0.6 × 300 + 10 = 190 high.
  mid->GetRect().SetSizeDelta({-20, 10});
  mid->GetRect().SetPivot({0.25f, 0.75f});
  mid->GetRect().SetLocalRotationZ(-75);
  GameObject* leaf = GameObject::Create("Leaf", mid);
  leaf->GetRect().SetAnchors({1, 0}, {1, 1});
  leaf->GetRect().SetSizeDelta({40, -30});
  leaf->GetRect().SetAnchoredPosition({-15, 5});
  // The negative x scale mirrors the leaf, so a walk that lost the sign would swap its left and
  // right corners.
  leaf->GetRect().SetLocalScale({-1, 2, 1});
  leaf->AddComponent<Image>();

  DrawList list;
  UIRenderer ui;
  ui.Build(world(), &list);
  // Only the leaf has a graphic, so one quad is expected; stopping here also keeps the loop below
  // within the vertices.
  ASSERT_EQ(list.GetVertices().size(), 4u);
  const Rect r = leaf->GetRect().GetRect();
  // Top left, top right, bottom right, bottom left in the leaf's own space with y up, matching the
  // order of the quad's vertices.
  const Vec2 corners[4] = {{r.x, r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.y}, {r.x, r.y}};
  for (int i = 0; i < 4; ++i) {
    const Vec2 expected = Screen::WorldToPixel(leaf->GetRect().LocalToWorld(corners[i]));
    EXPECT_NEAR(list.GetVertices()[static_cast<std::size_t>(i)].position.x, expected.x, 1e-2f) << "corner " << i;
    EXPECT_NEAR(list.GetVertices()[static_cast<std::size_t>(i)].position.y, expected.y, 1e-2f) << "corner " << i;
  }
  // Scale does not enter GetSize: despite the leaf's y scale of 2, its height is 190 - 30 = 160.
  EXPECT_NEAR(leaf->GetRect().GetSize().y, mid->GetRect().GetSize().y - 30, 1e-3f) << "stretch height follows the parent";
}

TEST_F(LayoutTreeTest, RotatedParentCarriesChildAroundItsPivot) {
  GameObject* parent = GameObject::Create("Parent");
  parent->GetRect().SetSizeDelta({200, 200});
  parent->GetRect().SetLocalRotationZ(90);
  GameObject* child = GameObject::Create("Child", parent);
  child->GetRect().SetAnchoredPosition({100, 0});
  const Vec2 p = child->GetRect().GetPosition();
  EXPECT_NEAR(p.x, 0, 1e-3f);
  EXPECT_NEAR(p.y, 100, 1e-3f) << "a quarter turn counter-clockwise takes +x to +y";
  // The parent's scale stretches the child's offset too: 100 × 2 = 200 along the turned axis.
  parent->GetRect().SetLocalScale({2, 2, 1});
  EXPECT_NEAR(child->GetRect().GetPosition().y, 200, 1e-3f);
}

struct FitCase {
  const char* name;
  int width, height;
  float scale;
  Vec2 canvas;
};

// LayoutTreeTest is already a test fixture, so only the parameter interface is added;
// TestWithParam would bring in a second ::testing::Test base.
class CanvasFitTest : public LayoutTreeTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(CanvasFitTest, FitsReferenceAndExtendsLongerSide) {
  const FitCase& c = GetParam();
  Screen::SetPixelSize(c.width, c.height);
  // The scale is the smaller of width / 1080 and height / 1920, so the whole reference fits and
  // the other side gains units. For Narrow that is min(0.463, 0.625) = 0.463, and 1200 / 0.463
  // gives a canvas 2592 high.
  EXPECT_NEAR(Screen::Scale(), c.scale, 1e-4f);
  EXPECT_NEAR(world().GetCanvasSize().x, c.canvas.x, 0.05f);
  EXPECT_NEAR(world().GetCanvasSize().y, c.canvas.y, 0.05f);
  // An object anchored to the top edge keeps its distance to the window's top in canvas units.
  GameObject* top = GameObject::Create("Top");
  top->GetRect().SetAnchors({0.5f, 1}, {0.5f, 1});
  top->GetRect().SetPivot({0.5f, 1});
  top->GetRect().SetAnchoredPosition({0, -100});
  const Vec2 pixel = Screen::WorldToPixel(top->GetRect().GetPosition());
  // Pixel y counts down from the window's top while canvas y points up, so 100 units below the
  // edge is pixel 100 × scale, 56.25 for Landscape.
  EXPECT_NEAR(pixel.y, 100 * c.scale, 0.01f);
  EXPECT_NEAR(pixel.x, c.width / 2.0f, 0.01f);
  EXPECT_NEAR(Screen::PixelToWorld(pixel).y, top->GetRect().GetPosition().y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CanvasFitTest,
                         ::testing::Values(FitCase{"DefaultWindow", 540, 960, 0.5f, {1080, 1920}},
                                           FitCase{"Reference", 1080, 1920, 1.0f, {1080, 1920}},
                                           FitCase{"TallPhone", 1080, 2400, 1.0f, {1080, 2400}},
                                           FitCase{"Square", 1000, 1000, 1000.0f / 1920.0f, {1920, 1920}},
                                           FitCase{"Landscape", 1920, 1080, 1080.0f / 1920.0f, {3413.33f, 1920}},
                                           FitCase{"Narrow", 500, 1200, 500.0f / 1080.0f, {1080, 2592}}),
                         [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

}  // namespace
