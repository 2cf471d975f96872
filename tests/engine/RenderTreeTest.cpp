/*
 * Builds small UI trees and checks the geometry that comes out: clip rectangles, vertex colours,
 * draw order, texture coordinates and filled areas. Each test creates boxes, adjusts their
 * components, then calls Build(), which turns the world into a DrawList of commands, vertices and
 * indices to inspect. Sizes and positions are set in canvas units with y up, while results are in
 * pixels with y down, so expected numbers are halved and vertically flipped around the window
 * centre (270, 480). The screen size is static state shared between tests, so the fixture sets it
 * before each test and again afterwards.
 */
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UIRenderer.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class RenderTreeTest : public meowt::test::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetPixelSize(540, 960);  // 0.5 pixels per canvas unit
  }
  void TearDown() override {
    // The sliced-image test switches to 1080 × 1920. The size is static, so without this it would
    // carry over into whichever test runs next.
    Screen::SetPixelSize(540, 960);
    EngineTest::TearDown();
  }

  // A 100 × 100 unit object at `position` (from the parent's centre), with an Image.
  static GameObject* Box(const char* name, GameObject* parent, Vec2 position, Vec2 size = {100, 100}) {
    // With a null parent the position counts from the window centre. The default size of 100 units
    // covers 50 pixels, and x = -200 puts the centre at 270 - 100 = 170.
    GameObject* go = GameObject::Create(name, parent);
    go->GetRect().SetAnchoredPosition(position);
    go->GetRect().SetSizeDelta(size);
    go->AddComponent<Image>();
    return go;
  }
  const DrawList& Build() {
    // The same list is refilled on each call, so a reference returned earlier shows the newest
    // build. Tests rely on this when they change the tree and build again.
    m_UI.Build(world(), &m_List);
    return m_List;
  }
  // Pixel bounds of the vertices of command `i`.
  ClipRect VertexBounds(std::size_t i) const {
    const DrawCommand& cmd = m_List.GetCommands().at(i);
    // Start values lie far outside any pixel position, so the first vertex replaces all four. The
    // command needs at least one vertex for the result to mean anything.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (std::uint32_t k = 0; k < cmd.vertexCount; ++k) {
      const Vec2 p = m_List.GetVertices()[cmd.vertexOffset + k].position;
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
    // Width and height are rounded from the exact extent, not from the rounded corners, so a
    // fractional position cannot add a pixel to the size.
    return {true, static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), static_cast<int>(std::lround(x1 - x0)),
            static_cast<int>(std::lround(y1 - y0))};
  }

  UIRenderer m_UI;
  DrawList m_List;
};

TEST_F(RenderTreeTest, MaskClipsItsSubtreeAndNestedMasksIntersect) {
  GameObject* outer = Box("Outer", nullptr, {0, 0}, {400, 400});  // pixels 170..370 × 380..580
  outer->AddComponent<RectMask>();
  GameObject* inner = Box("Inner", outer, {200, 200}, {400, 400});  // pixels 270..470 × 280..480
  inner->AddComponent<RectMask>();
  Box("Leaf", inner, {0, 0});
  Box("After", nullptr, {0, 0});  // a sibling of the masked tree is not clipped

  const DrawList& list = Build();
  // Three commands: Outer alone, Inner together with Leaf, then After. Commands split where the
  // clip changes, so the twelve indices checked below are two quads of six.
  ASSERT_EQ(list.GetCommands().size(), 3u) << "the leaf shares its mask with Inner's own image";
  EXPECT_EQ(list.GetCommands()[0].clip, (ClipRect{true, 170, 380, 200, 200}));
  // Inner covers x 270..470 and y 280..480, Outer covers x 170..370 and y 380..580. The overlap is
  // x 270..370 and y 380..480, hence 100 × 100.
  EXPECT_EQ(list.GetCommands()[1].clip, (ClipRect{true, 270, 380, 100, 100})) << "inner ∩ outer";
  EXPECT_EQ(list.GetCommands()[1].indexCount, 12u);
  EXPECT_FALSE(list.GetCommands()[2].clip.enabled);

  // Inner's centre moves 500 pixels right to 770, so it starts at x 670, well past Outer's right
  // edge at 370. Inner and Leaf drop out, leaving Outer and After.
  inner->GetRect().SetAnchoredPosition({1000, 0});  // the masks no longer overlap
  Build();
  ASSERT_EQ(m_List.GetCommands().size(), 2u) << "an empty clip skips the whole subtree";
}

TEST_F(RenderTreeTest, RotatedMaskClipsToItsBoundingBox) {
  GameObject* mask = Box("Mask", nullptr, {0, 0}, {200, 200});
  mask->GetRect().SetLocalRotationZ(45);
  mask->AddComponent<RectMask>();
  Build();
  // 100 px square turned 45° spans 141.4 px around the window centre (270, 480).
  const ClipRect clip = m_List.GetCommands().at(0).clip;
  // The tolerance of one pixel leaves room for how the 141.4 pixel span is rounded to whole
  // pixels.
  EXPECT_NEAR(clip.width, 142, 1);
  EXPECT_NEAR(clip.height, 142, 1);
  EXPECT_NEAR(clip.x + clip.width / 2.0, 270, 1);
  EXPECT_NEAR(clip.y + clip.height / 2.0, 480, 1);
}

TEST_F(RenderTreeTest, CanvasGroupAlphaReachesVertexColours) {
  GameObject* root = Box("Root", nullptr, {0, 0});
  root->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  GameObject* mid = Box("Mid", root, {0, 0});
  mid->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  GameObject* leaf = Box("Leaf", mid, {0, 0});
  leaf->GetComponent<Image>()->SetColor(Color(1, 0.5f, 0, 0.8f));
  GameObject* isolated = Box("Isolated", mid, {0, 0});
  auto* own = isolated->AddComponent<CanvasGroup>();
  own->SetAlpha(0.9f);
  // Cuts this group off from the 0.25 its parents multiply to, so it keeps its own 0.9.
  own->SetIgnoreParentGroups(true);
  GameObject* disabledGroup = Box("DisabledGroup", mid, {0, 0});
  disabledGroup->AddComponent<CanvasGroup>()->SetAlpha(0.1f);
  // A disabled group must not count: its 0.1 is ignored and the object stays at the inherited
  // 0.25.
  disabledGroup->GetComponent<CanvasGroup>()->SetEnabled(false);

  Build();
  ASSERT_EQ(m_List.GetVertices().size(), 20u);
  // Each image here is one quad of four vertices, so quad n starts at vertex 4n. Alpha is stored
  // as 0..255, which is why comparisons allow one step of 1/255.
  auto vertexAlpha = [&](int quad) { return m_List.GetVertices()[static_cast<std::size_t>(quad) * 4].a / 255.0f; };
  // Listed in the order the tree is drawn, parent before children and siblings as created, because
  // the index doubles as the quad number.
  const GameObject* objects[5] = {root, mid, leaf, isolated, disabledGroup};
  for (int i = 0; i < 5; ++i) {
    const float tint = objects[i] == leaf ? 0.8f : 1.0f;
    EXPECT_NEAR(vertexAlpha(i), CanvasGroup::EffectiveAlpha(objects[i]) * tint, 1.0f / 255) << objects[i]->GetName();
  }
  // Untextured geometry is premultiplied: colour channels carry the alpha too.
  const Vertex& v = m_List.GetVertices()[8];
  // Leaf is the third quad. Its alpha is 0.5 × 0.5 × 0.8 = 0.2, so red 1 becomes 0.2 and green 0.5
  // becomes 0.1.
  EXPECT_NEAR(v.r / 255.0f, 0.2f, 1.0f / 255);
  EXPECT_NEAR(v.g / 255.0f, 0.1f, 1.0f / 255);

  // Isolated sits below the faded groups, so the walk has to go on through objects with zero alpha
  // instead of cutting off their subtrees.
  root->GetComponent<CanvasGroup>()->SetAlpha(0);
  Build();
  EXPECT_EQ(m_List.GetVertices().size(), 4u) << "only the group that ignores its parents still shows";
}

TEST_F(RenderTreeTest, SkipsInactiveObjectsAndDisabledGraphicsKeepingTreeOrder) {
  GameObject* a = Box("A", nullptr, {-200, 0});
  GameObject* hidden = Box("Hidden", a, {0, 0});
  Box("UnderHidden", hidden, {0, 0});
  GameObject* b = Box("B", a, {0, 0});
  GameObject* c = Box("C", nullptr, {200, 0});
  hidden->SetActive(false);
  c->GetComponent<Image>()->SetEnabled(false);
  Box("D", c, {0, 0});  // children of an object with a disabled graphic still draw

  Build();
  EXPECT_EQ(m_UI.GetGraphicCount(), 3u);
  ASSERT_EQ(m_List.GetVertices().size(), 12u);
  // A's centre is at x 170 and its half width is 25 pixels, so its left edge is 145. D's is 370 -
  // 25 = 345.
  EXPECT_NEAR(m_List.GetVertices()[0].position.x, 145, 0.01f) << "A first";
  EXPECT_NEAR(m_List.GetVertices()[4].position.x, 145, 0.01f) << "then its child B";
  EXPECT_NEAR(m_List.GetVertices()[8].position.x, 345, 0.01f) << "then D under C";
  (void)b;
}

TEST_F(RenderTreeTest, SlicedImageKeepsBordersAndShrinksThemWhenTooSmall) {
  // A 30 × 30 texture with 10 px borders drawn at 1 pixel per unit.
  Screen::SetPixelSize(1080, 1920);
  auto sprite = Sprite::Create(Texture::Create(Bitmap(30, 30)), {}, {10, 10, 10, 10});
  GameObject* go = Box("Sliced", nullptr, {0, 0}, {300, 100});
  Image* image = go->GetComponent<Image>();
  image->SetSprite(sprite);
  image->SetType(Image::Type::Sliced);
  Build();
  // Nine slices share a 4 × 4 grid of vertices, stored row by row from the bottom and left to
  // right, so indices 0 to 3 run along the bottom edge.
  ASSERT_EQ(m_List.GetVertices().size(), 16u);
  const auto& v = m_List.GetVertices();
  EXPECT_NEAR(v[1].position.x - v[0].position.x, 10, 1e-3f) << "left border stays 10 px";
  EXPECT_NEAR(v[3].position.x - v[2].position.x, 10, 1e-3f) << "right border stays 10 px";
  EXPECT_NEAR(v[1].uv.x, 10.0f / 30, 1e-5f);
  EXPECT_NEAR(v[2].uv.x, 20.0f / 30, 1e-5f);
  EXPECT_NEAR(v[0].uv.y, 1, 1e-5f) << "the bottom row samples the texture's bottom";

  // The borders want 20 pixels but only 10 are there, so both shrink by half to 5.
  go->GetRect().SetSizeDelta({10, 100});  // narrower than both borders
  Build();
  EXPECT_NEAR(m_List.GetVertices()[1].position.x - m_List.GetVertices()[0].position.x, 5, 1e-3f);
  // The width goes back to 300 as well, so the 5 pixel border can only come from the multiplier
  // (10 / 2) and not from shrinking.
  image->SetPixelsPerUnitMultiplier(2);
  go->GetRect().SetSizeDelta({300, 100});
  Build();
  EXPECT_NEAR(m_List.GetVertices()[1].position.x - m_List.GetVertices()[0].position.x, 5, 1e-3f) << "ppu 2 halves borders";
}

// Area of the triangles of the list in pixels².
float TriangleArea(const DrawList& list) {
  float area = 0;
  for (const DrawCommand& cmd : list.GetCommands())
    for (std::uint32_t i = 0; i + 2 < cmd.indexCount; i += 3) {
      // Indices count from the command's own first vertex, so vertexOffset is added before each
      // lookup.
      const auto& idx = list.GetIndices();
      const Vec2 a = list.GetVertices()[cmd.vertexOffset + idx[cmd.indexOffset + i]].position;
      const Vec2 b = list.GetVertices()[cmd.vertexOffset + idx[cmd.indexOffset + i + 1]].position;
      const Vec2 c = list.GetVertices()[cmd.vertexOffset + idx[cmd.indexOffset + i + 2]].position;
      // Half the cross product of two edges; the absolute value makes winding irrelevant.
      // Overlapping triangles would be counted twice, so the sum also exposes geometry drawn over
      // itself.
      area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
  return area;
}

struct FillCase {
  // Becomes part of the GoogleTest test name, so it must be unique and use only letters, digits
  // and underscores.
  const char* name;
  Image::FillMethod method;
  int origin;
  bool clockwise;
  float amount;
};

class ImageFillTest : public RenderTreeTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFillTest, FilledAreaFollowsAmount) {
  const FillCase& c = GetParam();
  GameObject* go = Box("Bar", nullptr, {0, 0}, {200, 200});  // 100 × 100 px
  Image* image = go->GetComponent<Image>();
  image->SetType(Image::Type::Filled);
  image->SetFillMethod(c.method);
  image->SetFillOrigin(c.origin);
  image->SetFillClockwise(c.clockwise);
  image->SetFillAmount(c.amount);
  Build();
  // Radial sectors of a square are not proportional to the angle, except at eighths.
  EXPECT_NEAR(TriangleArea(m_List), 10000 * c.amount, 1.0f);
}

// Radial amounts must stay multiples of 1/8: each 45° sector of the 100 pixel square is a triangle
// of 50 × 50 / 2 = 1250 px², so five eighths give 6250.
INSTANTIATE_TEST_SUITE_P(Cases, ImageFillTest,
                         ::testing::Values(FillCase{"HorizontalLeft", Image::FillMethod::Horizontal, 0, true, 0.3f},
                                           FillCase{"HorizontalRight", Image::FillMethod::Horizontal, 1, true, 0.75f},
                                           FillCase{"VerticalTop", Image::FillMethod::Vertical, 1, true, 0.4f},
                                           FillCase{"RadialEighth", Image::FillMethod::Radial360, 0, true, 0.125f},
                                           FillCase{"RadialFiveEighthsCcw", Image::FillMethod::Radial360, 2, false, 0.625f},
                                           FillCase{"RadialFull", Image::FillMethod::Radial360, 3, true, 1.0f},
                                           FillCase{"Empty", Image::FillMethod::Horizontal, 0, true, 0.0f}),
                         [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

TEST_F(RenderTreeTest, HorizontalFillCropsTextureCoordinatesFromItsOrigin) {
  auto sprite = Sprite::Create(Texture::Create(Bitmap(40, 20)), {0, 0, 20, 20});  // the left half of the texture
  GameObject* go = Box("Bar", nullptr, {0, 0});
  Image* image = go->GetComponent<Image>();
  image->SetSprite(sprite);
  image->SetType(Image::Type::Filled);
  // The fill method is left at its default, and the expected numbers need that to be horizontal.
  image->SetFillOrigin(Image::OriginRight);
  image->SetFillAmount(0.25f);
  Build();
  ASSERT_EQ(m_List.GetVertices().size(), 4u);
  // The sprite spans u 0 to 0.5. Keeping the rightmost quarter leaves 0.5 - 0.25 × 0.5 = 0.375 up
  // to 0.5.
  EXPECT_NEAR(m_List.GetVertices()[0].uv.x, 0.375f, 1e-5f);
  EXPECT_NEAR(m_List.GetVertices()[1].uv.x, 0.5f, 1e-5f);
}

TEST_F(RenderTreeTest, NativeSizeAndPreservedAspect) {
  auto sprite = Sprite::Create(Texture::Create(Bitmap(64, 32)));
  GameObject* go = Box("Icon", nullptr, {0, 0}, {10, 10});
  Image* image = go->GetComponent<Image>();
  image->SetSprite(sprite);
  image->SetNativeSize();
  // Native size is one canvas unit per texture pixel, independent of the window's 0.5 scale.
  EXPECT_EQ(go->GetRect().GetSize(), Vec2(64, 32));

  go->GetRect().SetSizeDelta({200, 200});
  image->SetPreserveAspect(true);
  Build();
  // Measured from the vertices, since the aspect correction shows in the drawn quad: 200 units
  // give a 100 pixel square, and the 2:1 sprite fills 100 × 50 of it.
  const ClipRect bounds = VertexBounds(0);
  EXPECT_EQ(bounds.width, 100);
  EXPECT_EQ(bounds.height, 50) << "a 2:1 sprite in a square keeps its shape, centred";
  EXPECT_EQ(bounds.y, 480 - 25);
}

}  // namespace
