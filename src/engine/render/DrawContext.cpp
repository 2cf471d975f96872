/*
 * Turns quads and meshes into window-pixel vertices and passes them to the draw list under the
 * context's clip. Quads end in the list's AddQuad, which can measure them at once, while meshes
 * are written straight into room reserved by Allocate. Both paths build their vertices in
 * MakePixelVertex, where inherited alpha and colour conversion are applied.
 */
#include "engine/render/DrawContext.h"

#include "engine/render/Texture.h"

namespace engine {
namespace {

// Adding 0.5 before the truncating cast rounds to nearest, so 0.5 gives 128 instead of 127.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f); }

}  // namespace

Vertex DrawContext::MakePixelVertex(Vec2 pixel, Vec2 uv, Color color, const Texture* texture) const {
  const float a = Clamp01(color.a * m_Alpha);
  const bool premultiplied = texture == nullptr || texture->GetAlphaMode() == AlphaMode::Premultiplied;
  // Premultiplied output scales colour by alpha: red 1 at alpha 0.5 stores 128 for both, while a
  // straight-alpha texture keeps red at 255.
  const float k = premultiplied ? a : 1.0f;
  Vertex v;
  v.position = pixel;
  v.r = ToByte(color.r * k);
  v.g = ToByte(color.g * k);
  v.b = ToByte(color.b * k);
  v.a = ToByte(a);
  v.uv = {Clamp01(uv.x), Clamp01(uv.y)};
  return v;
}

void DrawContext::AddPixelQuad(const std::shared_ptr<Texture>& texture, const Vec2 (&pixels)[4], float u0, float v0, float u1, float v1,
                               Color color) {
  if (color.a * m_Alpha <= 0.0f) return;
  const Texture* t = texture.get();
  const Vertex corners[4] = {MakePixelVertex(pixels[0], {u0, v0}, color, t), MakePixelVertex(pixels[1], {u1, v0}, color, t),
                             MakePixelVertex(pixels[2], {u1, v1}, color, t), MakePixelVertex(pixels[3], {u0, v1}, color, t)};
  m_List.AddQuad(texture, m_Clip, corners);
}

void DrawContext::AddQuad(const std::shared_ptr<Texture>& texture, const Rect& r, float u0, float v0, float u1, float v1, Color color) {
  if (r.width == 0 || r.height == 0) return;
  // Local y points up, so the top edge is YMax; it comes first to meet v0, the top of the texture
  // region.
  const Vec2 pixels[4] = {ToPixel({r.x, r.YMax()}), ToPixel({r.XMax(), r.YMax()}), ToPixel({r.XMax(), r.y}), ToPixel({r.x, r.y})};
  AddPixelQuad(texture, pixels, u0, v0, u1, v1, color);
}

void DrawContext::AddMesh(const std::shared_ptr<Texture>& texture, std::span<const MeshVertex> vertices,
                          std::span<const std::uint32_t> indices) {
  if (vertices.empty() || indices.empty() || m_Clip.IsEmpty()) return;
  std::span<Vertex> out;
  std::span<std::uint32_t> outIndices;
  const std::uint32_t base = m_List.Allocate(texture, m_Clip, vertices.size(), indices.size(), &out, &outIndices);
  for (std::size_t i = 0; i < vertices.size(); ++i)
    out[i] = MakePixelVertex(ToPixel(vertices[i].position), vertices[i].uv, vertices[i].color, texture.get());
  // An index past the mesh's own vertices falls back to its first vertex, so it can't reach
  // outside the mesh within the shared batch.
  for (std::size_t i = 0; i < indices.size(); ++i) outIndices[i] = base + (indices[i] < vertices.size() ? indices[i] : 0);
}

}  // namespace engine
