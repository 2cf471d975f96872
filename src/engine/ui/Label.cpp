/*
 * Lays text out in whole pixels at the screen's scale and draws it as quads from the shared glyph
 * atlas. Measuring and drawing both start from MakeStyle: sizes and caret positions go through
 * MeasureCached, while Populate has Prepare find the glyphs and then places them in canvas units.
 * The setters only store values; a change to the layout is noticed when the newly built style
 * differs from the one kept, and glyphs are looked up again when the atlas generation moves on.
 */
#include "engine/ui/Label.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/DrawContext.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

// Crops the quad `r` (with uv u0..u1, v0..v1; v0 at the top) to `bounds`; false if nothing is left.
bool Crop(Rect* r, float* u0, float* v0, float* u1, float* v1, const Rect& bounds) {
  const Rect c = Rect::Intersect(*r, bounds);
  if (c.width <= 0 || c.height <= 0) return false;
  // Taken from the uncropped quad, so it must come before *r is replaced. Since v grows downward
  // and y upward, cutting the top moves v0: a quad from y 0 to 10 with v from 0 to 1, cut at y 8,
  // gets v0 = 0.2.
  const float du = (*u1 - *u0) / r->width, dv = (*v1 - *v0) / r->height;
  const float nu0 = *u0 + (c.x - r->x) * du, nu1 = *u0 + (c.XMax() - r->x) * du;
  const float nv0 = *v0 + (r->YMax() - c.YMax()) * dv, nv1 = *v0 + (r->YMax() - c.y) * dv;
  *u0 = nu0;
  *u1 = nu1;
  *v0 = nv0;
  *v1 = nv1;
  *r = c;
  return true;
}

}  // namespace

void Label::SetOutline(Color color, float width) {
  m_OutlineColor = color;
  m_OutlineWidth = width > 0 ? width : 0;
}

void Label::SetShadow(Color color, Vec2 offset) {
  m_HasShadow = true;
  m_ShadowColor = color;
  m_ShadowOffset = offset;
}

int Label::OutlinePixels(float scale) const {
  if (m_OutlineWidth <= 0) return 0;
  // A thin outline keeps at least one pixel: 0.5 units at scale 0.5 is 0.25, which rounds to 0 and
  // is raised to 1.
  return std::max(1, static_cast<int>(std::lround(m_OutlineWidth * scale)));
}

TextStyle Label::MakeStyle(float scale, float wrapWidth) const {
  TextStyle style;
  style.text = m_Text;
  style.pixelSize = std::max(1, static_cast<int>(std::lround(m_FontSize * scale)));
  style.bold = m_Bold;
  // Rounded down so lines do not exceed the rectangle; the 0.01 makes up for float error, so
  // 299.999 still gives 300. Zero means no wrapping.
  style.wrapWidth = wrapWidth > 0 ? std::max(1, static_cast<int>(std::floor(wrapWidth * scale + 0.01f))) : 0;
  style.lineSpacing = m_LineSpacing;
  // TextAnchor lists its values in rows of three, so the remainder is the column and the quotient
  // the row: LowerCenter is 7, column 1 and row 2.
  style.align = static_cast<int>(m_Alignment) % 3;
  // Holding the outline in the style makes a changed outline width count as a changed style.
  style.padding = OutlinePixels(scale);
  return style;
}

TextMetrics Label::MeasureCached(const TextStyle& style) const {
  // Only one style is remembered, so asking in turn for wrapped and unwrapped sizes measures each
  // time.
  if (!m_HasMeasured || !(style == m_MeasuredStyle)) {
    TextLayout::Measure(style, &m_Measured);
    m_MeasuredStyle = style;
    m_HasMeasured = true;
  }
  return m_Measured;
}

Vec2 Label::GetPreferredSize() const {
  const float scale = Screen::Scale();
  const TextMetrics m = MeasureCached(MakeStyle(scale, 0));
  // Pixels go back to canvas units: 120 pixels at scale 1.5 are 80 units.
  return {static_cast<float>(m.blockWidth) / scale, static_cast<float>(m.blockHeight) / scale};
}

float Label::GetPreferredHeight(float width) const {
  const float scale = Screen::Scale();
  const TextMetrics m = MeasureCached(MakeStyle(scale, width));
  return static_cast<float>(m.blockHeight) / scale;
}

float Label::GetCaretLocalX(std::size_t index) const {
  const float scale = Screen::Scale();
  // The prefix up to the code point, measured in the label's style.
  const std::size_t byte = Utf8::ByteOffset(m_Text, index);
  TextStyle prefix = MakeStyle(scale, 0);
  prefix.text = m_Text.substr(0, byte);
  TextMetrics pm, whole;
  // Measured outside MeasureCached, so the prefix does not push out the whole text's entry, which
  // is needed next.
  if (!TextLayout::Measure(prefix, &pm)) return 0;
  whole = MeasureCached(MakeStyle(scale, 0));
  const Rect rect = GetRect().GetRect();
  const float prefixWidth = static_cast<float>(pm.blockWidth) / scale;
  const float textWidth = static_cast<float>(whole.blockWidth) / scale;
  const int column = static_cast<int>(m_Alignment) % 3;
  // The whole text decides the left edge, and the prefix is added to it. For a centred text 80
  // wide in a rectangle at x 0 and 200 wide, left is 60, and a prefix of 30 puts the caret at 90.
  const float left = column == 0 ? rect.x : (column == 1 ? rect.x + (rect.width - textWidth) / 2 : rect.XMax() - textWidth);
  return left + prefixWidth;
}

void Label::Resolve(int outline, std::vector<DrawnGlyph>* out) {
  out->clear();
  GlyphAtlas& atlas = GlyphAtlas::Shared();
  for (const LaidGlyph& laid : m_Laid) {
    const AtlasGlyph* glyph = atlas.Find(m_LayoutStyle.bold, m_LayoutStyle.pixelSize, outline, laid.cp);
    // A skipped glyph leaves its space in the line, because positions come from the layout.
    if (glyph == nullptr || glyph->page < 0) continue;
    out->push_back({glyph->page, glyph->x, glyph->y, glyph->width, glyph->height, laid.x + glyph->offsetX, laid.y + glyph->offsetY});
  }
}

void Label::Prepare(const TextStyle& style) {
  GlyphAtlas& atlas = GlyphAtlas::Shared();
  if (m_HasLayout && style == m_LayoutStyle && m_Generation == atlas.GetGeneration()) return;
  // When only the atlas generation has changed, the layout is kept and just the glyph lookups are
  // repeated.
  if (!m_HasLayout || !(style == m_LayoutStyle)) {
    m_LayoutStyle = style;
    m_HasLayout = true;
    TextLayout::Measure(style, &m_Metrics, &m_Laid);
  }
  // The atlas may start over while glyphs are added; then every glyph is looked up again.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Fill and stroke must come from the same generation: if adding a glyph moves it on, places
    // found earlier no longer hold and both lists are built again.
    const std::uint32_t generation = atlas.GetGeneration();
    Resolve(0, &m_Fill);
    if (style.padding > 0)
      Resolve(style.padding, &m_Stroke);
    else
      m_Stroke.clear();
    m_Generation = atlas.GetGeneration();
    if (m_Generation == generation) break;
  }
}

void Label::Populate(DrawContext& context) {
  if (m_Text.empty()) return;
  const float scale = Screen::Scale();
  const Rect& rect = context.GetLocalRect();
  Prepare(MakeStyle(scale, m_Wrap ? rect.width : 0));
  if (m_Fill.empty() && m_Stroke.empty()) return;

  // Place the block in the rectangle, in canvas units.
  const TextMetrics& m = m_Metrics;
  const float blockW = static_cast<float>(m.blockWidth) / scale, blockH = static_cast<float>(m.blockHeight) / scale;
  const int column = static_cast<int>(m_Alignment) % 3, row = static_cast<int>(m_Alignment) / 3;
  const float left = column == 0 ? rect.x : column == 1 ? rect.Center().x - blockW / 2 : rect.XMax() - blockW;
  // y grows upward, so this is the block's upper edge: a block 40 high in the middle of a
  // rectangle from 0 to 100 has its top at 70.
  const float top = row == 0 ? rect.YMax() : row == 1 ? rect.Center().y + blockH / 2 : rect.y + blockH;

  // Unrotated text lands on whole pixels so the glyphs map one to one.
  const Affine& t = context.GetLocalToPixel();
  Vec2 snap{};
  if (std::fabs(t.b) < 1e-4f && std::fabs(t.c) < 1e-4f) {
    const Vec2 corner = context.ToPixel({left, top});
    // One shift is found for the whole block and added to each glyph corner, so the spacing
    // between glyphs stays as laid out. A corner at 10.3 shifts by -0.3.
    snap = Vec2{std::round(corner.x), std::round(corner.y)} - corner;
  }
  const bool clip = m_Overflow == TextOverflow::Clip;
  const float inv = 1.0f / scale;
  auto draw = [&](const std::vector<DrawnGlyph>& glyphs, Vec2 offset, Color color) {
    if (color.a * context.GetAlpha() <= 0.0f) return;
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    for (const DrawnGlyph& g : glyphs) {
      const std::shared_ptr<Texture>& page = atlas.GetPage(g.page);
      const float du = 1.0f / static_cast<float>(page->GetWidth()), dv = 1.0f / static_cast<float>(page->GetHeight());
      // Glyph y runs down from the block's top, while a Rect starts at its lower edge. At scale 2
      // with top 70, a glyph at y 4 and 20 high starts at 58 and is 10 high.
      Rect r{left + static_cast<float>(g.x) * inv + offset.x, top - static_cast<float>(g.y + g.height) * inv + offset.y,
             static_cast<float>(g.width) * inv, static_cast<float>(g.height) * inv};
      float u0 = static_cast<float>(g.u) * du, v0 = static_cast<float>(g.v) * dv;
      float u1 = static_cast<float>(g.u + g.width) * du, v1 = static_cast<float>(g.v + g.height) * dv;
      // Cropping happens in local units, before the transform, so it also follows a rotated label.
      if (clip && !Crop(&r, &u0, &v0, &u1, &v1, rect)) continue;
      const Vec2 px[4] = {context.ToPixel({r.x, r.YMax()}) + snap, context.ToPixel({r.XMax(), r.YMax()}) + snap,
                          context.ToPixel({r.XMax(), r.y}) + snap, context.ToPixel({r.x, r.y}) + snap};
      context.AddPixelQuad(page, px, u0, v0, u1, v1, color);
    }
  };
  const bool outline = !m_Stroke.empty();
  // Drawn back to front. The shadow copies the outline's glyphs if there are any, and the label's
  // own alpha fades shadow and outline too: 0.35 at half alpha gives 0.175.
  if (m_HasShadow) draw(outline ? m_Stroke : m_Fill, m_ShadowOffset, m_ShadowColor.WithAlpha(m_ShadowColor.a * GetColor().a));
  if (outline) draw(m_Stroke, {}, m_OutlineColor.WithAlpha(m_OutlineColor.a * GetColor().a));
  draw(m_Fill, {}, GetColor());
}

}  // namespace engine
