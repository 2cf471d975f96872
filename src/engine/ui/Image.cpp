/*
 * Turns an image's settings into quads or triangle meshes for the draw context. Populate fetches
 * the sprite's texture coordinates and picks the path by type: a single quad, a nine-part mesh for
 * borders, or a cropped quad or fan for fills. The helpers share one convention: local y runs up
 * while v runs down, so v1 belongs to the bottom edge and v0 to the top. Nothing is kept between
 * calls, as the geometry is rebuilt from the fields each time.
 */
#include "engine/ui/Image.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/DrawContext.h"

namespace engine {

void Image::SetNativeSize() {
  if (m_Sprite == nullptr) return;
  GetRect().SetSize(m_Sprite->GetSize());
}

Rect Image::AspectRect(const Rect& r) const {
  // The size checks also guard the divisions below; in these cases the rectangle is used as it is.
  if (!m_PreserveAspect || m_Sprite == nullptr || r.width <= 0 || r.height <= 0) return r;
  const Vec2 s = m_Sprite->GetSize();
  if (s.x <= 0 || s.y <= 0) return r;
  const float spriteAspect = s.x / s.y;
  const Vec2 pivot = GetRect().GetPivot();
  Rect out = r;
  // A 200 by 100 rectangle with a square sprite is too wide, so the width becomes 100, and the
  // spare 100 is split by the pivot: at 0.5 the picture moves right by 50.
  if (r.width / r.height > spriteAspect) {
    out.width = r.height * spriteAspect;
    out.x += (r.width - out.width) * pivot.x;
  } else {
    out.height = r.width / spriteAspect;
    out.y += (r.height - out.height) * pivot.y;
  }
  return out;
}

void Image::Populate(DrawContext& context) {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  if (m_Sprite != nullptr) m_Sprite->GetUv(&u0, &v0, &u1, &v1);
  const Rect& rect = context.GetLocalRect();
  switch (m_Type) {
    case Type::Sliced:
      // A sliced image without a sprite or borders falls through to the plain quad, which then
      // covers the full rectangle because the aspect is kept only for Simple here.
      if (m_Sprite != nullptr && !m_Sprite->GetBorder().IsZero()) {
        PopulateSliced(context, rect, u0, v0, u1, v1);
        return;
      }
      break;
    case Type::Filled: PopulateFilled(context, AspectRect(rect), u0, v0, u1, v1); return;
    case Type::Simple: break;
  }
  const Rect r = m_Type == Type::Simple ? AspectRect(rect) : rect;
  context.AddQuad(m_Sprite != nullptr ? m_Sprite->GetTexture() : nullptr, r, u0, v0, u1, v1, GetColor());
}

// Needs a sprite, which Populate checks before calling. A 4 by 4 grid of vertices makes nine
// cells: the corners keep their border size while the edges and centre stretch.
void Image::PopulateSliced(DrawContext& context, const Rect& r, float u0, float v0, float u1, float v1) {
  const SpriteBorder& b = m_Sprite->GetBorder();
  const auto& texture = m_Sprite->GetTexture();
  // Borders are in the picture's source pixels, as the sprite's rectangle is.
  const float tw = static_cast<float>(texture->GetSourceWidth()), th = static_cast<float>(texture->GetSourceHeight());
  // Borders in canvas units; when the rectangle is smaller than two borders, both shrink alike.
  float left = b.left / m_PixelsPerUnit, right = b.right / m_PixelsPerUnit;
  float bottom = b.bottom / m_PixelsPerUnit, top = b.top / m_PixelsPerUnit;
  // Two borders of 30 in a width of 40 are scaled by 40 / 60 to 20 each, so the inner columns meet
  // instead of crossing. Only positions shrink; the texture coordinates still span the full
  // borders.
  if (left + right > r.width && left + right > 0) {
    const float k = r.width / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > r.height && bottom + top > 0) {
    const float k = r.height / (bottom + top);
    bottom *= k;
    top *= k;
  }
  const float xs[4] = {r.x, r.x + left, r.XMax() - right, r.XMax()};
  const float ys[4] = {r.y, r.y + bottom, r.YMax() - top, r.YMax()};
  const float us[4] = {u0, u0 + b.left / tw, u1 - b.right / tw, u1};
  // Texture rows run top to bottom while local y runs up.
  const float vs[4] = {v1, v1 - b.bottom / th, v0 + b.top / th, v0};
  MeshVertex vertices[16];
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) vertices[j * 4 + i] = {{xs[i], ys[j]}, {us[i], vs[j]}, GetColor()};
  std::uint32_t indices[54];
  int n = 0;
  for (std::uint32_t j = 0; j < 3; ++j)
    for (std::uint32_t i = 0; i < 3; ++i) {
      // Vertices are stored row by row from the bottom, so a + 1 is the right neighbour, a + 4 the
      // one above and a + 5 the diagonal. Nine cells of two triangles fill the 54 indices.
      const std::uint32_t a = j * 4 + i, bb = a + 1, c = a + 5, d = a + 4;
      for (std::uint32_t k : {a, bb, c, a, c, d}) indices[n++] = k;
    }
  context.AddMesh(texture, vertices, indices);
}

void Image::PopulateFilled(DrawContext& context, const Rect& r, float u0, float v0, float u1, float v1) {
  const auto texture = m_Sprite != nullptr ? m_Sprite->GetTexture() : nullptr;
  if (m_FillAmount <= 0) return;
  if (m_FillMethod == FillMethod::Radial360) {
    PopulateRadial(context, r, u0, v0, u1, v1);
    return;
  }
  // The rectangle and the texture range are cut by the same fraction, so the sprite is revealed
  // rather than squeezed. Filling 0.25 from the bottom with v from 0 to 1 keeps v1 and moves v0 to
  // 0.75.
  Rect part = r;
  const float f = m_FillAmount;
  if (m_FillMethod == FillMethod::Horizontal) {
    part.width = r.width * f;
    if (m_FillOrigin == OriginRight) {
      part.x = r.XMax() - part.width;
      u0 = u1 - (u1 - u0) * f;
    } else {
      u1 = u0 + (u1 - u0) * f;
    }
  } else {
    part.height = r.height * f;
    if (m_FillOrigin == OriginTop) {
      part.y = r.YMax() - part.height;
      v1 = v0 + (v1 - v0) * f;
    } else {
      v0 = v1 - (v1 - v0) * f;
    }
  }
  context.AddQuad(texture, part, u0, v0, u1, v1, GetColor());
}

void Image::PopulateRadial(DrawContext& context, const Rect& r, float u0, float v0, float u1, float v1) {
  // Worked in a square from -1 to 1 around the centre, where the corners sit at 45°, 135°…;
  // the filled sector is a fan from the centre through the boundary points it sweeps.
  static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
  // The double modulo wraps negative origins as well: -1 becomes 3.
  const float start = kStart[((m_FillOrigin % 4) + 4) % 4];
  // Angles grow counterclockwise with y up, so a clockwise fill steps by negative angles.
  const float dir = m_FillClockwise ? -1.0f : 1.0f;
  const float sweep = 360.0f * m_FillAmount;
  auto boundary = [](float degrees) {
    const float rad = degrees * 3.14159265358979f / 180.0f;
    const float c = std::cos(rad), s = std::sin(rad);
    // Dividing by the larger component pushes the point from the circle out to the square's edge;
    // 45° becomes the corner (1, 1).
    const float m = std::max(std::fabs(c), std::fabs(s));
    return Vec2{c / m, s / m};
  };
  std::vector<Vec2> points{{0, 0}, boundary(start)};
  // Corners strictly inside the sweep, in sweep order.
  const float firstCorner =
      dir > 0 ? std::floor((start - 45.0f) / 90.0f + 1.0f) * 90.0f + 45.0f : std::ceil((start - 45.0f) / 90.0f - 1.0f) * 90.0f + 45.0f;
  // Without the corners the fan would cut straight across them. A clockwise half fill from -90°
  // adds -135° and -225°, then ends at -270°. A corner exactly at the end is left out here because
  // the end point is added next.
  for (float a = firstCorner; (a - start) * dir < sweep; a += 90.0f * dir) points.push_back(boundary(a));
  points.push_back(boundary(start + dir * sweep));

  const Color color = GetColor();
  std::vector<MeshVertex> vertices;
  vertices.reserve(points.size());
  for (const Vec2& p : points) {
    // Maps the square from -1..1 to 0..1 and then onto the rectangle, so its corners match the
    // rectangle's corners even when the sides differ.
    const float tx = (p.x + 1) / 2, ty = (p.y + 1) / 2;
    vertices.push_back({{r.x + tx * r.width, r.y + ty * r.height}, {u0 + tx * (u1 - u0), v1 - ty * (v1 - v0)}, color});
  }
  std::vector<std::uint32_t> indices;
  // Vertex 0 is the centre, and each triangle joins it to two neighbouring boundary points. The
  // winding therefore follows the fill direction.
  for (std::uint32_t i = 1; i + 1 < vertices.size(); ++i) {
    indices.push_back(0);
    indices.push_back(i);
    indices.push_back(i + 1);
  }
  context.AddMesh(m_Sprite != nullptr ? m_Sprite->GetTexture() : nullptr, vertices, indices);
}

}  // namespace engine
