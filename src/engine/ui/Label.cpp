#include "engine/ui/Label.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/text/TextRasterizer.h"
#include "engine/render/DrawContext.h"

namespace engine {
namespace {

// Crops the quad `r` (with uv u0..u1, v0..v1; v0 at the top) to `bounds`; false if nothing is left.
bool Crop(Rect* r, float* u0, float* v0, float* u1, float* v1, const Rect& bounds) {
  const Rect c = Rect::Intersect(*r, bounds);
  if (c.width <= 0 || c.height <= 0) return false;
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
  return std::max(1, static_cast<int>(std::lround(m_OutlineWidth * scale)));
}

TextStyle Label::MakeStyle(float scale, float wrapWidth, bool stroke) const {
  TextStyle style;
  style.text = m_Text;
  style.pixelSize = std::max(1, static_cast<int>(std::lround(m_FontSize * scale)));
  style.bold = m_Bold;
  style.wrapWidth = wrapWidth > 0 ? std::max(1, static_cast<int>(std::floor(wrapWidth * scale + 0.01f))) : 0;
  style.lineSpacing = m_LineSpacing;
  style.align = static_cast<int>(m_Alignment) % 3;
  style.padding = OutlinePixels(scale);
  style.stroke = stroke;
  return style;
}

TextMetrics Label::MeasureCached(const TextStyle& style) const {
  if (!m_HasMeasured || !(style == m_MeasuredStyle)) {
    m_Measured = TextCache::Shared().Measure(style);
    m_MeasuredStyle = style;
    m_HasMeasured = true;
  }
  return m_Measured;
}

Vec2 Label::GetPreferredSize() const {
  const float scale = Screen::Scale();
  const TextMetrics m = MeasureCached(MakeStyle(scale, 0, false));
  return {static_cast<float>(m.blockWidth) / scale, static_cast<float>(m.blockHeight) / scale};
}

float Label::GetPreferredHeight(float width) const {
  const float scale = Screen::Scale();
  const TextMetrics m = MeasureCached(MakeStyle(scale, width, false));
  return static_cast<float>(m.blockHeight) / scale;
}

float Label::GetCaretLocalX(std::size_t index) const {
  const float scale = Screen::Scale();
  // The prefix up to the code point, measured in the label's style.
  std::size_t byte = 0;
  for (std::size_t cp = 0; cp < index && byte < m_Text.size(); ++cp) {
    ++byte;
    while (byte < m_Text.size() && (static_cast<unsigned char>(m_Text[byte]) & 0xC0) == 0x80) ++byte;
  }
  TextStyle prefix = MakeStyle(scale, 0, false);
  prefix.text = m_Text.substr(0, byte);
  TextMetrics pm, whole;
  if (!TextRasterizer::Measure(prefix, &pm)) return 0;
  whole = MeasureCached(MakeStyle(scale, 0, false));
  const Rect rect = GetRect().GetRect();
  const float prefixWidth = static_cast<float>(pm.blockWidth) / scale;
  const float textWidth = static_cast<float>(whole.blockWidth) / scale;
  const int column = static_cast<int>(m_Alignment) % 3;
  const float left = column == 0 ? rect.x : (column == 1 ? rect.x + (rect.width - textWidth) / 2 : rect.XMax() - textWidth);
  return left + prefixWidth;
}

void Label::Populate(DrawContext& context) {
  if (m_Text.empty()) return;
  const float scale = Screen::Scale();
  const Rect& rect = context.GetLocalRect();
  const TextStyle fillStyle = MakeStyle(scale, m_Wrap ? rect.width : 0, false);
  if (!(fillStyle == m_FillStyle) || m_Fill.metrics.blockWidth == 0) {
    m_FillStyle = fillStyle;
    m_Fill = TextCache::Shared().Get(fillStyle);
  }
  if (m_Fill.texture == nullptr) return;
  const bool outline = fillStyle.padding > 0;
  if (outline) {
    TextStyle strokeStyle = fillStyle;
    strokeStyle.stroke = true;
    if (!(strokeStyle == m_StrokeStyle) || m_Stroke.texture == nullptr) {
      m_StrokeStyle = strokeStyle;
      m_Stroke = TextCache::Shared().Get(strokeStyle);
    }
  } else {
    m_Stroke = {};
    m_StrokeStyle = {};
  }

  // Place the block in the rectangle, in canvas units.
  const TextMetrics& m = m_Fill.metrics;
  const float blockW = static_cast<float>(m.blockWidth) / scale, blockH = static_cast<float>(m.blockHeight) / scale;
  const float pad = static_cast<float>(m.padding) / scale;
  const int column = static_cast<int>(m_Alignment) % 3, row = static_cast<int>(m_Alignment) / 3;
  const float left = column == 0 ? rect.x : column == 1 ? rect.Center().x - blockW / 2 : rect.XMax() - blockW;
  const float top = row == 0 ? rect.YMax() : row == 1 ? rect.Center().y + blockH / 2 : rect.y + blockH;
  Rect quad{left - pad, top - blockH - pad, blockW + 2 * pad, blockH + 2 * pad};
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  if (m_Overflow == TextOverflow::Clip && !Crop(&quad, &u0, &v0, &u1, &v1, rect)) return;

  // Unrotated text lands on whole pixels so the rasterised glyphs map one to one.
  const Affine& t = context.GetLocalToPixel();
  Vec2 snap{};
  if (std::fabs(t.b) < 1e-4f && std::fabs(t.c) < 1e-4f) {
    const Vec2 corner = context.ToPixel({quad.x, quad.YMax()});
    snap = Vec2{std::round(corner.x), std::round(corner.y)} - corner;
  }
  auto draw = [&](const std::shared_ptr<Texture>& texture, Vec2 offset, Color color) {
    const Rect r{quad.x + offset.x, quad.y + offset.y, quad.width, quad.height};
    const Vec2 px[4] = {context.ToPixel({r.x, r.YMax()}) + snap, context.ToPixel({r.XMax(), r.YMax()}) + snap,
                        context.ToPixel({r.XMax(), r.y}) + snap, context.ToPixel({r.x, r.y}) + snap};
    context.AddPixelQuad(texture, px, u0, v0, u1, v1, color);
  };
  const std::shared_ptr<Texture>& silhouette = outline && m_Stroke.texture != nullptr ? m_Stroke.texture : m_Fill.texture;
  if (m_HasShadow) draw(silhouette, m_ShadowOffset, m_ShadowColor.WithAlpha(m_ShadowColor.a * GetColor().a));
  if (outline && m_Stroke.texture != nullptr) draw(m_Stroke.texture, {}, m_OutlineColor.WithAlpha(m_OutlineColor.a * GetColor().a));
  draw(m_Fill.texture, {}, GetColor());
}

}  // namespace engine
