/*
 * Checks the way text becomes pixels: decoding UTF-8, breaking lines, measuring and aligning
 * labels, emitting glyph quads and packing glyphs into atlas pages. Line breaking runs on a
 * fixed-width measure and needs no font, while the tests that draw or cache real glyphs skip
 * themselves when the font is absent. The label tests put labels into the test world, build it
 * into a draw list, and read vertices, commands and the shared atlas back. That atlas outlives a
 * single test, so the fixture clears it on both sides and rasterise counts are compared as
 * differences. The atlas tests use small atlases of their own, so that pages fill or grow after a
 * few glyphs.
 */
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/LineBreaker.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRenderer.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Each code point 10 px wide, so breaks can be checked by hand.
float Fixed(char32_t) { return 10; }

struct BreakCase {
  // Becomes the suffix of the generated test name, so it must be unique and made of letters,
  // digits or underscores.
  const char* name;
  const char* text;
  // In pixels, at 10 per code point; 0 means no limit, so only newlines break.
  float width;
  // The expected lines, without the space a line was broken at.
  std::vector<std::string> lines;
};

class LineBreakTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreakTest, BreaksWhereTextAllows) { EXPECT_EQ(LineBreaker::Break(GetParam().text, GetParam().width, Fixed), GetParam().lines); }

// Widths divide by 10 to give the characters that fit. At 75, "aaa bbb" takes 70 and adding " ccc"
// would make 110, so it breaks at the second space. Five characters at width 40 would fill as 4 +
// 1; the expected 3 + 2 pulls one down so the last is not alone, and nine give 4 + 3 + 2 instead
// of 4 + 4 + 1. A comma may not start a line, so the character before it moves down with it. In
// "level 第12关" the text up to "12" needs 90 of 80, so the whole number moves.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreakTest,
    ::testing::Values(BreakCase{"NoLimit", "hello world", 0, {"hello world"}}, BreakCase{"AtSpaces", "aaa bbb ccc", 75, {"aaa bbb", "ccc"}},
                      BreakCase{"NewlinesKeepEmptyLines", "a\n\nb", 0, {"a", "", "b"}},
                      BreakCase{"LongWordSplits", "abcdefgh", 30, {"abc", "def", "gh"}},
                      BreakCase{"BetweenChinese", "喵喵救援引擎", 40, {"喵喵救援", "引擎"}},
                      BreakCase{"ClosingPunctuationStaysOnLine", "喵喵喵，喵", 30, {"喵喵", "喵，喵"}},
                      BreakCase{"OpeningBracketMovesDown", "喵喵「喵」", 30, {"喵喵", "「喵」"}},
                      BreakCase{"MixedLatinAndChinese", "level 第12关", 80, {"level 第", "12关"}},
                      BreakCase{"DigitsStayTogether", "共12345只", 50, {"共", "12345", "只"}},
                      BreakCase{"IdeographicSpaceBreaks", "喵喵\u3000喵喵", 30, {"喵喵", "喵喵"}},
                      BreakCase{"NoLoneLastCharacter", "喵喵喵喵喵", 40, {"喵喵喵", "喵喵"}},
                      BreakCase{"NoLoneLastCharacterBeforePunctuation", "喵喵喵喵喵。", 40, {"喵喵喵", "喵喵。"}},
                      BreakCase{"LoneLastCharacterOfALongParagraph", "喵喵喵喵喵喵喵喵喵", 40, {"喵喵喵喵", "喵喵喵", "喵喵"}},
                      BreakCase{"LoneCharacterStaysWhenTwoDoNotFit", "喵喵", 10, {"喵", "喵"}}),
    [](const ::testing::TestParamInfo<BreakCase>& info) { return std::string(info.param.name); });

TEST(Utf8Test, MalformedBytesBecomeReplacementCharacters) {
  // Three kinds of bad input: a three-byte sequence cut short by "b", an overlong encoding of
  // zero, and a value above U+10FFFF. The pieces are separate literals because "\x96b" would read
  // the b as another hex digit.
  const std::string bad = std::string("a") + "\xE5\x96" + "b" + "\xC0\x80" + "\xF4\x90\x80\x80";
  const std::vector<CodePoint> cps = Utf8::Decode(bad);
  // A lower bound only: how many replacement characters one bad sequence yields is left open. It
  // also guards the indexing below.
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
  // At 1080 × 1920 one canvas unit is one pixel, so the tests can compare rect sizes with vertex
  // positions directly. A skip here leaves out the test body, but TearDown still runs and restores
  // the screen size.
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetPixelSize(1080, 1920);
    GlyphAtlas::Shared().Clear();
    if (FontLibrary::Get(false, 32) == nullptr) GTEST_SKIP() << "Noto Sans CJK is not installed";
  }
  void TearDown() override {
    GlyphAtlas::Shared().Clear();
    Screen::SetPixelSize(540, 960);
    EngineTest::TearDown();
  }
  // The rect stays centred on its parent: 400 × 200 covers pixels 340..740 by 860..1060. Tests
  // that depend on the glyph size set the font size themselves.
  static Label* MakeLabel(const std::string& text, Vec2 size = {800, 200}, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create("Label", parent);
    go->GetRect().SetSizeDelta(size);
    Label* label = go->AddComponent<Label>();
    label->SetText(text);
    return label;
  }
  // Each build replaces the contents of the list, so the returned reference and anything read
  // through it describe the latest build only.
  const DrawList& Build() {
    m_UI.Build(world(), &m_List);
    return m_List;
  }
  // The pixel box of quad `q` (vertices 4q..4q+3) of the last build.
  struct Box {
    float x0, y0, x1, y1;
  };
  // Vertices 0 and 2 are opposite corners, top left and bottom right, so the box is right only for
  // unrotated quads. `q` is not checked against the list.
  Box QuadBox(std::size_t q) const {
    const auto& v = m_List.GetVertices();
    return {v[q * 4].position.x, v[q * 4].position.y, v[q * 4 + 2].position.x, v[q * 4 + 2].position.y};
  }
  Box AllBox() const {
    // Starts inside out so that the first quad sets all four sides. With no quads it stays that
    // way and its width is about -2e9, which would pass any upper bound; pair such a check with a
    // lower bound or a vertex count.
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (std::size_t q = 0; q < m_List.GetVertices().size() / 4; ++q) {
      const Box c = QuadBox(q);
      b = {std::min(b.x0, c.x0), std::min(b.y0, c.y0), std::max(b.x1, c.x1), std::max(b.y1, c.y1)};
    }
    return b;
  }
  // A running total, so take it before the step under test and compare the difference.
  std::size_t Rasterised() const { return GlyphAtlas::Shared().GetRasterizeCount(); }
  UIRenderer m_UI;
  DrawList m_List;
};

TEST_F(LabelTest, OpensSimplifiedChineseFaceOfCollection) {
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test; whatever follows the family name is ignored.
  EXPECT_EQ(FontLibrary::GetFamilyName(false).rfind("Noto Sans CJK SC", 0), 0u) << FontLibrary::GetFamilyName(false);
  EXPECT_EQ(FontLibrary::GetFamilyName(true).rfind("Noto Sans CJK SC", 0), 0u) << FontLibrary::GetFamilyName(true);
}

TEST_F(LabelTest, EveryPixelSizeAndOutlineSharesOneOpenFace) {
  // SetUp has already asked for the regular face, so without closing it the count below would miss
  // its opening.
  FontLibrary::CloseAll();
  const std::size_t opens = FontLibrary::GetOpenCount();
  // The sizes are 10, 17, 24 … 87. They reach all four combinations: 17 is plain, 10 outlined, 45
  // bold, and 24 bold with an outline of 24 % 5 + 1 = 5.
  for (int size = 10; size < 90; size += 7) {
    Label* label = MakeLabel("喵 12");
    label->SetFontSize(static_cast<float>(size));
    if (size % 2 == 0) label->SetOutline(Color::White(), static_cast<float>(size % 5 + 1));
    label->SetBold(size % 3 == 0);
  }
  Build();
  EXPECT_EQ(FontLibrary::GetOpenCount(), opens + 2) << "the regular and the bold file, once each";
  EXPECT_GT(m_List.GetVertices().size(), 0u);
}

TEST_F(LabelTest, DrawsChineseTextAsWhiteGlyphQuadsFromOneAtlasPage) {
  Label* label = MakeLabel("喵喵救援 — 引擎演示");
  label->SetFontSize(64);
  label->SetBold(true);
  label->SetColor(Color::FromHex(0x8A5A3C));
  Build();
  ASSERT_EQ(m_List.GetCommands().size(), 1u) << "every glyph in one draw call";
  const auto& texture = m_List.GetCommands()[0].texture;
  ASSERT_EQ(texture, GlyphAtlas::Shared().GetPage(0));
  EXPECT_EQ(m_List.GetVertices().size(), 9u * 4) << "one quad per visible glyph; spaces draw nothing";
  const Box all = AllBox();
  EXPECT_GT(all.x1 - all.x0, 64 * 8) << "nine wide glyphs at 64 px";
  // Counts over the page and asserts once afterwards, so a bad page gives one failure and not one
  // per pixel. Empty pixels count as white too, since all their channels equal their zero alpha.
  int covered = 0, white = 0, total = 0;
  for (int y = 0; y < texture->GetHeight(); ++y)
    for (int x = 0; x < texture->GetWidth(); ++x) {
      const Rgba8 p = texture->GetPixels().At(x, y);
      covered += p.a > 128;
      white += p.r == p.a && p.g == p.a && p.b == p.a;
      ++total;
    }
  EXPECT_GT(covered, 2000) << "glyphs were drawn";
  EXPECT_EQ(white, total) << "white, premultiplied, tinted when drawn";
  // The text colour travels in the vertices, which is why the atlas can hold one white copy of a
  // glyph for every colour.
  const Vertex& v = m_List.GetVertices()[0];
  EXPECT_EQ(v.r, 0x8A);
  EXPECT_EQ(v.g, 0x5A);
  for (const Vertex& corner : m_List.GetVertices()) {
    // Unrotated text lands on whole pixels.
    EXPECT_FLOAT_EQ(corner.position.x, std::round(corner.position.x));
    EXPECT_FLOAT_EQ(corner.position.y, std::round(corner.position.y));
  }
}

TEST_F(LabelTest, WrapsWithinWidthAndReportsPreferredSize) {
  const std::string text = "每只猫咪都朝着一个方向。点击它，如果前方没有阻挡，它就会滑出棋盘获救。";
  Label* label = MakeLabel(text, {400, 600});
  label->SetFontSize(40);
  label->SetAlignment(TextAnchor::UpperLeft);
  // Measures the text as a single line, whatever the rect's width. Turning wrap on does not change
  // that, as the last check shows: at twice the font size the width nearly doubles instead of
  // stopping at 400.
  const Vec2 oneLine = label->GetPreferredSize();
  EXPECT_GT(oneLine.x, 400);
  EXPECT_NEAR(oneLine.y, label->GetPreferredHeight(0), 0.5f);
  // Here the width to wrap at is the argument, so the height can be asked for before wrapping is
  // switched on.
  const float wrapped = label->GetPreferredHeight(400);
  EXPECT_GE(wrapped, oneLine.y * 3) << "a 1300-unit line wraps to at least 4 lines of 400";
  label->SetWrap(true);
  Build();
  const Box all = AllBox();
  EXPECT_LE(all.x1 - all.x0, 400);
  EXPECT_LE(all.y1 - all.y0, wrapped);
  // With lines of equal height h, n lines make n·h, and glyphs spanning more than (n - 1)·h must
  // reach into both the first and the last line.
  EXPECT_GT(all.y1 - all.y0, wrapped - oneLine.y) << "the glyphs fill every line";
  label->SetFontSize(80);
  EXPECT_GT(label->GetPreferredSize().x, oneLine.x * 1.9f);
}

TEST_F(LabelTest, AlignmentPlacesBlockInRect) {
  struct Case {
    TextAnchor anchor;
    // 0, 1 or 2 for start, middle or end; half of it is the share of the free space that lies
    // before the block.
    int column, row;
  };
  Box upperLeft{};
  Vec2 block{};
  // UpperLeft has to come first: it records the position and block size that the other two are
  // measured against.
  for (const Case c : {Case{TextAnchor::UpperLeft, 0, 0}, Case{TextAnchor::MiddleCenter, 1, 1}, Case{TextAnchor::LowerRight, 2, 2}}) {
    // Removes the previous label, so that quad 0 belongs to this one.
    world().Reset();
    Label* label = MakeLabel("喵", {400, 200});  // pixels 340..740 × 860..1060
    label->SetAlignment(c.anchor);
    Build();
    ASSERT_EQ(m_List.GetVertices().size(), 4u);
    const Box b = QuadBox(0);
    if (c.column == 0) {
      upperLeft = b;
      block = label->GetPreferredSize();
      EXPECT_GE(b.x0, 340);
      EXPECT_LT(b.x0, 340 + 8) << "the glyph starts at its bearing from the rect's left";
      EXPECT_GE(b.y0, 860);
      EXPECT_LT(b.y0, 860 + 20);
      continue;
    }
    // A block 40 wide leaves 360 free, so the middle column moves it by 180 and the last by 360.
    // Both positions are rounded to whole pixels, up to half a pixel each, hence the tolerance of
    // 1.
    EXPECT_NEAR(b.x0 - upperLeft.x0, (400 - block.x) * static_cast<float>(c.column) / 2, 1.0f) << static_cast<int>(c.anchor);
    EXPECT_NEAR(b.y0 - upperLeft.y0, (200 - block.y) * static_cast<float>(c.row) / 2, 1.0f) << static_cast<int>(c.anchor);
  }
}

TEST_F(LabelTest, OutlineAndShadowDrawBehindInOneCallAndClipCropsToRect) {
  Label* label = MakeLabel("开始游戏", {100, 60});
  label->SetFontSize(48);
  label->SetColor(Color::White());
  label->SetOutline(Color::FromHex(0x5A3D2B, 0.7f), 4);
  label->SetShadow(Color(0, 0, 0, 0.5f), {0, -4});
  Build();
  ASSERT_EQ(m_List.GetCommands().size(), 1u) << "shadow, outline and fill share the atlas page";
  ASSERT_EQ(m_List.GetVertices().size(), 3u * 4 * 4) << "four glyphs, three times";
  const auto& v = m_List.GetVertices();
  // The layers follow each other whole: quads 0..3 are the shadow, 4..7 the outline, 8..11 the
  // fill. Their first vertices are 0, 16 and 32, and quads 0, 4 and 8 show the same first glyph.
  // Half alpha is 127.5, rounded to 128.
  EXPECT_EQ(v[0].a, 128) << "the shadow first";
  EXPECT_EQ(v[16].a, static_cast<std::uint8_t>(0.7f * 255 + 0.5f)) << "then the outline";
  EXPECT_EQ(v[32].r, 255) << "the fill is last, on top";
  const Box shadow = QuadBox(0), stroke = QuadBox(4), fill = QuadBox(8);
  EXPECT_NEAR(stroke.x1 - stroke.x0, fill.x1 - fill.x0 + 8, 2.0f) << "the outline is 4 px wider on each side";
  EXPECT_NEAR(stroke.x0, fill.x0 - 4, 1.0f) << "centred on the fill";
  // Canvas y points up and pixel y down, so an offset of -4 adds 4 to the pixel position.
  EXPECT_NEAR(shadow.y0 - stroke.y0, 4, 0.01f) << "the shadow is the outlined text moved down";
  EXPECT_GT(AllBox().x1 - AllBox().x0, 100) << "four 48 px glyphs overflow a 100-unit rect";

  label->SetOverflow(TextOverflow::Clip);
  Build();
  const Box clipped = AllBox();
  // The 100-unit rect is centred on x = 540, so it spans 490..590.
  EXPECT_GE(clipped.x0, 490 - 0.01f);
  EXPECT_LE(clipped.x1, 590 + 0.01f);
  bool cropped = false;
  for (std::size_t q = 0; q < m_List.GetVertices().size() / 4; ++q) {
    const Vertex& a = m_List.GetVertices()[q * 4];
    const Vertex& b = m_List.GetVertices()[q * 4 + 1];
    // The quad's width in atlas texels. Moving an edge without moving its texture coordinate would
    // squeeze the glyph, and this would no longer match the width in pixels.
    const float texels = (b.uv.x - a.uv.x) * static_cast<float>(GlyphAtlas::Shared().GetPage(0)->GetWidth());
    if (std::fabs(texels - (b.position.x - a.position.x)) > 0.5f) cropped = true;
  }
  EXPECT_FALSE(cropped) << "a cropped glyph keeps one texel per pixel";
  EXPECT_LT(m_List.GetVertices().size(), 3u * 4 * 4) << "glyphs wholly outside the rect are dropped";
}

TEST_F(LabelTest, GlyphsAreRasterisedOnceAndAChangingTextRasterisesOnlyNewGlyphs) {
  const std::size_t start = Rasterised();
  Label* label = MakeLabel("设置");
  label->SetFontSize(48);
  Build();
  EXPECT_EQ(Rasterised(), start + 2);
  Build();
  MakeLabel("设置")->SetFontSize(48);
  MakeLabel("置设")->SetFontSize(48);
  Build();
  EXPECT_EQ(Rasterised(), start + 2) << "identical and reordered texts reuse the glyphs";

  Label* timer = MakeLabel("00:59");
  timer->SetFontSize(48);
  Build();
  EXPECT_EQ(Rasterised(), start + 2 + 4) << "0, :, 5, 9";
  const std::size_t afterTimer = Rasterised();
  // 00:58 brings the 8 and 00:57 the 7; the last two texts repeat digits already in the atlas.
  for (const char* text : {"00:58", "00:57", "00:58", "00:59"}) {
    timer->SetText(text);
    Build();
  }
  EXPECT_EQ(Rasterised(), afterTimer + 2) << "only 8 and 7 were new";
  timer->SetOutline(Color(0, 0, 0, 1), 2);
  Build();
  // The timer is back at "00:59", so its four distinct characters are rasterised again with the
  // outline, while the fill reuses the old ones.
  EXPECT_EQ(Rasterised(), afterTimer + 2 + 4) << "an outline width is its own set of glyphs";

  const float before = AllBox().y1 - AllBox().y0;
  Screen::SetPixelSize(540, 960);
  Build();
  EXPECT_GT(Rasterised(), afterTimer + 6) << "rasterised again at the new on-screen size";
  EXPECT_NEAR(AllBox().y1 - AllBox().y0, before / 2.0f, 3.0f);
}

TEST_F(LabelTest, ALabelThatGrowsThePageLeavesEarlierLabelsOfTheFrameOnTheirGlyphs) {
  // A short label first, then one with enough new glyphs to make the first page grow (it
  // starts a quarter tall), all in one frame: the first label's quads must still sample its
  // glyph where the grown page holds it.
  Label* first = MakeLabel("喵");
  first->SetFontSize(48);
  std::string many;
  // 160 consecutive ideographs. At 48 px about 21 fit across a 1024-wide page, so they need 8 rows
  // or about 384 pixels of height, more than the 256 it starts with.
  for (char32_t cp = 0x4E00; cp < 0x4E00 + 160; ++cp) Utf8::Append(many, cp);
  Label* second = MakeLabel(many, {1000, 1800});
  second->SetFontSize(48);
  second->SetWrap(true);
  const int before = 1024 / 4;
  Build();
  const auto& page = GlyphAtlas::Shared().GetPage(0);
  ASSERT_GT(page->GetHeight(), before) << "the page grew while the frame was built";
  // Unrotated glyphs map one texel to one pixel: the first quad's texel height on the grown
  // page is its height on screen.
  const Vertex& topLeft = m_List.GetVertices()[0];
  const Vertex& bottomRight = m_List.GetVertices()[2];
  const Box box = QuadBox(0);
  // Rules out a collapsed quad, for which the comparison below would hold with zero on both sides.
  EXPECT_GT(box.y1 - box.y0, 40.0f);
  EXPECT_NEAR((bottomRight.uv.y - topLeft.uv.y) * static_cast<float>(page->GetHeight()), box.y1 - box.y0, 0.5f)
      << "texture coordinates of the page's final size";
}

TEST_F(LabelTest, TwoHundredLabelsOverRowImagesBatchIntoFewDrawCalls) {
  Bitmap pixels(8, 8, {255, 255, 255, 255});
  const auto row = Sprite::Create(Texture::Create(std::move(pixels)));
  for (int i = 0; i < 200; ++i) {
    GameObject* item = GameObject::Create("Row");
    item->GetRect().SetSizeDelta({500, 16});
    // Two columns, at x -260 and 260, of 500-wide rows: they span -510..-10 and 10..510. The
    // integer division i / 2 gives both items of a pair the same y, and the 18-unit step clears
    // the 16-unit height. As no rows overlap, drawing all images before all labels looks the same
    // as drawing them row by row.
    item->GetRect().SetAnchoredPosition({static_cast<float>(i % 2) * 520 - 260, static_cast<float>(i / 2) * 18 - 890});
    item->AddComponent<Image>()->SetSprite(row);
    Label* label = MakeLabel("第" + std::to_string(i) + "关 喵", {480, 16}, item);
    label->SetFontSize(10);
    label->SetAlignment(TextAnchor::MiddleLeft);
  }
  Build();
  EXPECT_LE(m_List.GetCommands().size(), 3u) << "row images in one run, their labels in another";
  EXPECT_GE(m_List.GetCommands().size(), 2u);
  EXPECT_EQ(m_List.GetCommands()[0].texture, row->GetTexture());
}

TEST(GlyphAtlasTest, AFullPageAddsAnotherAndTheLastPageFullStartsOver) {
  if (FontLibrary::Get(false, 20) == nullptr) GTEST_SKIP() << "Noto Sans CJK is not installed";
  GlyphAtlas atlas(64, 2);  // a 64-px page holds a few 20-px glyphs
  const std::u32string text = U"一二三四五六七八九十百千万亿";
  std::vector<AtlasGlyph> glyphs;  // copies: a start-over frees the atlas's own
  std::uint32_t generation = atlas.GetGeneration();
  int firstPageRows = 0;
  std::size_t i = 0;
  for (; i < text.size() && atlas.GetGeneration() == generation; ++i) {
    const AtlasGlyph* g = atlas.Find(false, 20, 0, text[i]);
    ASSERT_NE(g, nullptr);
    // Leaves before `i` advances, so `i` names the glyph that caused the start-over, even if it is
    // the last of the text. That glyph is not kept either: it lies on the new page and would be
    // compared with glyphs that no longer exist.
    if (atlas.GetGeneration() != generation) break;
    EXPECT_GE(g->page, 0);
    EXPECT_LE(g->x + g->width, 64);
    EXPECT_LE(g->y + g->height, atlas.GetPage(g->page)->GetHeight()) << "inside its page as it is now";
    // Taken once, when the first glyph lands on the second page, because the start-over later
    // discards the first page.
    if (g->page == 1 && firstPageRows == 0) firstPageRows = atlas.GetPage(0)->GetHeight();
    glyphs.push_back(*g);
  }
  ASSERT_GT(glyphs.size(), 4u);
  EXPECT_EQ(glyphs.front().page, 0);
  EXPECT_EQ(firstPageRows, 64) << "the first page grew to its full height before the second was added";
  EXPECT_EQ(glyphs.back().page, 1) << "the second page took the glyphs the first could not";
  for (std::size_t a = 0; a < glyphs.size(); ++a)
    for (std::size_t b = a + 1; b < glyphs.size(); ++b) {
      if (glyphs[a].page != glyphs[b].page) continue;
      // Two rectangles are apart if one ends before the other begins on either axis; touching
      // edges are allowed.
      const bool apart = glyphs[a].x + glyphs[a].width <= glyphs[b].x || glyphs[b].x + glyphs[b].width <= glyphs[a].x ||
                         glyphs[a].y + glyphs[a].height <= glyphs[b].y || glyphs[b].y + glyphs[b].height <= glyphs[a].y;
      EXPECT_TRUE(apart) << a << " and " << b << " overlap";
    }
  ASSERT_LT(i, text.size()) << "two pages filled up";
  EXPECT_NE(atlas.GetGeneration(), generation) << "past the last page the atlas starts over";
  EXPECT_EQ(atlas.GetPageCount(), 1u);
  // The one glyph is the one whose lookup caused the start-over.
  EXPECT_EQ(atlas.GetGlyphCount(), 1u) << "memory stays bounded";
  const std::size_t count = atlas.GetRasterizeCount();
  // This first lookup counts as one rasterisation although a space has no pixels; the two after it
  // come from the cache, so the total rises by exactly 1.
  atlas.Find(false, 20, 0, U' ');
  EXPECT_EQ(atlas.Find(false, 20, 0, U' ')->page, -1) << "a space has nothing to draw";
  EXPECT_GT(atlas.Find(false, 20, 0, U' ')->advance, 0);
  EXPECT_EQ(atlas.GetRasterizeCount(), count + 1);
}

TEST(GlyphAtlasTest, WritingPixelsChangesThemInPlaceAndAsksForAnUpload) {
  auto texture = Texture::Create(Bitmap(16, 16));
  const std::uint32_t version = texture->GetVersion();
  // Covers x 2..5 and y 3..7, so (5, 7) is its last pixel, while (6, 7) and (1, 3) lie just
  // outside.
  texture->WritePixels(2, 3, Bitmap(4, 5, {9, 9, 9, 9}));
  // Only the 2 × 2 corner at 14..15 falls inside the 16 × 16 texture.
  texture->WritePixels(14, 14, Bitmap(4, 4, {7, 7, 7, 7}));  // clipped at the edges
  EXPECT_GT(texture->GetVersion(), version);
  EXPECT_EQ(texture->GetPixels().At(5, 7).a, 9);
  EXPECT_EQ(texture->GetPixels().At(6, 7).a, 0);
  EXPECT_EQ(texture->GetPixels().At(1, 3).a, 0);
  EXPECT_EQ(texture->GetPixels().At(15, 15).a, 7);
  EXPECT_EQ(texture->GetWidth(), 16);
}

// A page's four-byte pixels can be let go once uploaded and come back the same from its
// one-byte coverage, through new glyphs and the page growing taller, also when a glyph is
// added while the pixels are away.
TEST(GlyphAtlasTest, APageLetsItsPixelsGoAndRebuildsThemFromItsCoverage) {
  GlyphAtlas atlas(128, 1);  // starts 32 rows tall; the 40-px glyphs make it grow
  // The sizes are mixed so that small glyphs are on the page before it grows and one more is added
  // after.
  const std::pair<int, char32_t> glyphs[] = {{20, U'A'}, {20, U'\u732B'}, {40, U'B'}, {40, U'\u6551'}, {20, U'g'}};
  std::vector<std::uint8_t> before;
  int released = 0;
  for (const auto& [size, cp] : glyphs) {
    const AtlasGlyph* glyph = atlas.Find(false, size, 0, cp);
    ASSERT_NE(glyph, nullptr);
    ASSERT_EQ(glyph->page, 0);
    const auto& page = atlas.GetPage(0);
    // Asking for the pixels brings them back if the previous round released them, so from the
    // second glyph on this also checks a glyph added in their absence.
    const Bitmap& pixels = page->GetPixels();
    int covered = 0;
    for (int y = 0; y < glyph->height; ++y)
      for (int x = 0; x < glyph->width; ++x) covered += pixels.At(glyph->x + x, glyph->y + y).a > 0 ? 1 : 0;
    EXPECT_GT(covered, 0) << "the new glyph is on the page";
    // Has to be a copy: the release below drops the bytes that `pixels` refers to.
    before = pixels.Bytes();
    ASSERT_TRUE(page->ReleasePixels()) << "a page can always rebuild its pixels";
    EXPECT_FALSE(page->HasPixels());
    EXPECT_TRUE(page->GetPixels().Bytes() == before) << "rebuilt from the coverage, the same pixels";
    ASSERT_TRUE(page->ReleasePixels());  // the next glyph is written while the pixels are away
    ++released;
  }
  EXPECT_EQ(released, 5);
  EXPECT_GT(atlas.GetPage(0)->GetHeight(), 32) << "the page grew on the way";
}

}  // namespace
