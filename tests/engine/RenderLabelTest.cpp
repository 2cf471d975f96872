#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/render/UIRenderer.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/LineBreaker.h"
#include "engine/text/TextCache.h"
#include "engine/text/TextRasterizer.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Label.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Each code point 10 px wide, so breaks can be checked by hand.
float Fixed(char32_t) { return 10; }

struct BreakCase {
  const char* name;
  const char* text;
  float width;
  std::vector<std::string> lines;
};

class LineBreakTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreakTest, BreaksWhereTextAllows) {
  EXPECT_EQ(LineBreaker::Break(GetParam().text, GetParam().width, Fixed), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreakTest,
    ::testing::Values(BreakCase{"NoLimit", "hello world", 0, {"hello world"}},
                      BreakCase{"AtSpaces", "aaa bbb ccc", 75, {"aaa bbb", "ccc"}},
                      BreakCase{"NewlinesKeepEmptyLines", "a\n\nb", 0, {"a", "", "b"}},
                      BreakCase{"LongWordSplits", "abcdefgh", 30, {"abc", "def", "gh"}},
                      BreakCase{"BetweenChinese", "喵喵救援引擎", 40, {"喵喵救援", "引擎"}},
                      BreakCase{"ClosingPunctuationStaysOnLine", "喵喵喵，喵", 30, {"喵喵", "喵，喵"}},
                      BreakCase{"OpeningBracketMovesDown", "喵喵「喵」", 30, {"喵喵", "「喵」"}},
                      BreakCase{"MixedLatinAndChinese", "level 第12关", 80, {"level 第", "12关"}}),
    [](const ::testing::TestParamInfo<BreakCase>& info) { return std::string(info.param.name); });

TEST(Utf8Test, MalformedBytesBecomeReplacementCharacters) {
  const std::string bad = std::string("a") + "\xE5\x96" + "b" + "\xC0\x80" + "\xF4\x90\x80\x80";
  const std::vector<CodePoint> cps = Utf8::Decode(bad);
  ASSERT_GE(cps.size(), 4u);
  EXPECT_EQ(cps[0].value, U'a');
  EXPECT_EQ(cps[1].value, 0xFFFDu);
  EXPECT_EQ(Utf8::Decode("喵").at(0).value, U'喵');
  EXPECT_EQ(Utf8::Sanitize("喵a"), "喵a");
  // Still lays out without crashing.
  EXPECT_FALSE(LineBreaker::Break(bad, 20, Fixed).empty());
}

class LabelTest : public meowt::test::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetPixelSize(1080, 1920);
    TextCache::Shared().Clear();
    if (FontLibrary::Get(false, 32) == nullptr) GTEST_SKIP() << "Noto Sans CJK is not installed";
  }
  void TearDown() override {
    TextCache::Shared().Clear();
    Screen::SetPixelSize(540, 960);
    EngineTest::TearDown();
  }
  static Label* MakeLabel(const std::string& text, Vec2 size = {800, 200}) {
    GameObject* go = GameObject::Create("Label");
    go->GetRect().SetSizeDelta(size);
    Label* label = go->AddComponent<Label>();
    label->SetText(text);
    return label;
  }
  const DrawList& Build() {
    m_UI.Build(world(), &m_List);
    return m_List;
  }
  UIRenderer m_UI;
  DrawList m_List;
};

TEST_F(LabelTest, OpensSimplifiedChineseFaceOfCollection) {
  EXPECT_EQ(FontLibrary::GetFamilyName(false).rfind("Noto Sans CJK SC", 0), 0u) << FontLibrary::GetFamilyName(false);
  EXPECT_EQ(FontLibrary::GetFamilyName(true).rfind("Noto Sans CJK SC", 0), 0u) << FontLibrary::GetFamilyName(true);
}

TEST_F(LabelTest, RasterisesChineseTextToNonEmptyWhiteTexture) {
  Label* label = MakeLabel("喵喵救援 — 引擎演示");
  label->SetFontSize(64);
  label->SetBold(true);
  label->SetColor(Color::FromHex(0x8A5A3C));
  Build();
  ASSERT_EQ(m_List.GetCommands().size(), 1u);
  const auto& texture = m_List.GetCommands()[0].texture;
  ASSERT_NE(texture, nullptr);
  EXPECT_GT(texture->GetWidth(), 64 * 8) << "nine wide glyphs at 64 px";
  EXPECT_GE(texture->GetHeight(), 64);
  int covered = 0, white = 0;
  for (int y = 0; y < texture->GetHeight(); ++y)
    for (int x = 0; x < texture->GetWidth(); ++x) {
      const Rgba8 p = texture->GetPixels().At(x, y);
      covered += p.a > 128;
      white += p.r == p.a && p.g == p.a && p.b == p.a;
    }
  EXPECT_GT(covered, 2000) << "glyphs were drawn";
  EXPECT_EQ(white, texture->GetWidth() * texture->GetHeight()) << "white, premultiplied, tinted when drawn";
  const Vertex& v = m_List.GetVertices()[0];
  EXPECT_EQ(v.r, 0x8A);
  EXPECT_EQ(v.g, 0x5A);
  // Unrotated text lands on whole pixels.
  EXPECT_FLOAT_EQ(v.position.x, std::round(v.position.x));
  EXPECT_FLOAT_EQ(v.position.y, std::round(v.position.y));
}

TEST_F(LabelTest, WrapsWithinWidthAndReportsPreferredSize) {
  const std::string text = "每只猫咪都朝着一个方向。点击它，如果前方没有阻挡，它就会滑出棋盘获救。";
  Label* label = MakeLabel(text, {400, 600});
  label->SetFontSize(40);
  const Vec2 oneLine = label->GetPreferredSize();
  EXPECT_GT(oneLine.x, 400);
  EXPECT_NEAR(oneLine.y, label->GetPreferredHeight(0), 0.5f);
  const float wrapped = label->GetPreferredHeight(400);
  EXPECT_GE(wrapped, oneLine.y * 3) << "a 1300-unit line wraps to at least 4 lines of 400";
  label->SetWrap(true);
  Build();
  const auto& texture = m_List.GetCommands().at(0).texture;
  EXPECT_LE(texture->GetWidth(), 400);
  EXPECT_NEAR(static_cast<float>(texture->GetHeight()), wrapped, 1.0f);
  label->SetFontSize(80);
  EXPECT_GT(label->GetPreferredSize().x, oneLine.x * 1.9f);
}

TEST_F(LabelTest, AlignmentPlacesBlockInRect) {
  struct Case {
    TextAnchor anchor;
    int column, row;
  };
  for (const Case c : {Case{TextAnchor::UpperLeft, 0, 0}, Case{TextAnchor::MiddleCenter, 1, 1}, Case{TextAnchor::LowerRight, 2, 2}}) {
    world().Reset();
    Label* label = MakeLabel("喵", {400, 200});  // pixels 340..740 × 860..1060
    label->SetAlignment(c.anchor);
    Build();
    const auto& v = m_List.GetVertices();
    ASSERT_EQ(v.size(), 4u);
    const float left = v[0].position.x, right = v[1].position.x, top = v[0].position.y, bottom = v[3].position.y;
    const float expectX = c.column == 0 ? 340 : c.column == 1 ? 540 - (right - left) / 2 : 740 - (right - left);
    const float expectY = c.row == 0 ? 860 : c.row == 1 ? 960 - (bottom - top) / 2 : 1060 - (bottom - top);
    EXPECT_NEAR(left, expectX, 1.0f) << static_cast<int>(c.anchor);
    EXPECT_NEAR(top, expectY, 1.0f) << static_cast<int>(c.anchor);
  }
}

TEST_F(LabelTest, OutlineAndShadowDrawBehindAndClipCropsToRect) {
  Label* label = MakeLabel("开始游戏", {100, 60});
  label->SetFontSize(48);
  label->SetColor(Color::White());
  label->SetOutline(Color::FromHex(0x5A3D2B, 0.7f), 4);
  label->SetShadow(Color(0, 0, 0, 0.5f), {0, -4});
  Build();
  ASSERT_EQ(m_List.GetCommands().size(), 2u) << "shadow and outline share the outline texture, then the fill";
  EXPECT_EQ(m_List.GetCommands()[0].indexCount, 12u);
  const Vertex& outline = m_List.GetVertices()[4];
  EXPECT_EQ(outline.a, static_cast<std::uint8_t>(0.7f * 255 + 0.5f));
  EXPECT_EQ(m_List.GetVertices()[8].r, 255) << "the fill is last, on top";
  const float fullWidth = m_List.GetVertices()[9].position.x - m_List.GetVertices()[8].position.x;
  EXPECT_GT(fullWidth, 100) << "four 48 px glyphs overflow a 100-unit rect";

  label->SetOverflow(TextOverflow::Clip);
  Build();
  const Vertex& a = m_List.GetVertices()[8];
  const Vertex& b = m_List.GetVertices()[9];
  EXPECT_NEAR(b.position.x - a.position.x, 100, 1.0f);
  EXPECT_GT(a.uv.x, 0.0f) << "texture coordinates are cropped with the quad";
  EXPECT_LT(b.uv.x, 1.0f);
}

TEST_F(LabelTest, CachesRasterisedTextAndRerasterisesWhenScaleChanges) {
  const std::size_t misses = TextCache::Shared().GetMisses();
  Label* label = MakeLabel("设置");
  label->SetFontSize(48);
  Build();
  Build();
  MakeLabel("设置")->SetFontSize(48);
  Build();
  EXPECT_EQ(TextCache::Shared().GetMisses(), misses + 1) << "one rasterisation for two identical labels over three frames";
  const int before = m_List.GetCommands().at(0).texture->GetHeight();
  Screen::SetPixelSize(540, 960);
  Build();
  EXPECT_EQ(TextCache::Shared().GetMisses(), misses + 2);
  EXPECT_NEAR(m_List.GetCommands().at(0).texture->GetHeight(), before / 2.0, 2.0) << "rasterised at the new on-screen size";
}

TEST(TextCacheTest, EvictsLeastRecentlyUsedButHeldTexturesLive) {
  if (FontLibrary::Get(false, 20) == nullptr) GTEST_SKIP() << "Noto Sans CJK is not installed";
  TextCache cache(1u << 30, 2);
  auto style = [](const char* text) {
    TextStyle s;
    s.text = text;
    s.pixelSize = 20;
    return s;
  };
  const TextImage held = cache.Get(style("一"));
  cache.Get(style("二"));
  cache.Get(style("一"));  // "二" is now the oldest
  cache.Get(style("三"));
  EXPECT_EQ(cache.GetEntryCount(), 2u);
  const std::size_t misses = cache.GetMisses();
  cache.Get(style("一"));
  EXPECT_EQ(cache.GetMisses(), misses) << "recently used entry kept";
  cache.Get(style("二"));
  EXPECT_EQ(cache.GetMisses(), misses + 1) << "oldest entry evicted";
  cache.SetCapacity(1, 10);
  EXPECT_EQ(cache.GetEntryCount(), 0u) << "byte budget applies too";
  ASSERT_NE(held.texture, nullptr);
  EXPECT_GT(held.texture->GetWidth(), 0) << "a label's texture outlives its eviction";
  TextStyle empty = style("");
  EXPECT_EQ(cache.Get(empty).texture, nullptr);
}

}  // namespace
