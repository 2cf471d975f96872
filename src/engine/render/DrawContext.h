#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

class GameObject;
class Texture;

// A vertex of a custom mesh in the drawing object's local space (canvas units, y up), with
// texture coordinates (0, 0 = the texture's top-left) and a straight-alpha colour.
struct MeshVertex {
  Vec2 position;
  Vec2 uv;
  Color color = Color::White();
};

// What a Graphic needs while it emits geometry: the current object's local rectangle, its
// local → window-pixel transform, the alpha inherited from canvas groups and the clip of the
// enclosing masks. The UI renderer sets it up for each object; graphics call the Add…
// helpers, which transform, apply the alpha and convert colours to the texture's alpha mode.
// Valid only during Graphic::Populate.
class DrawContext {
public:
  DrawContext(DrawList& list, const Affine& localToPixel, float alpha, const ClipRect& clip, const Rect& localRect,
              GameObject* object = nullptr)
      : m_List(list), m_LocalToPixel(localToPixel), m_Alpha(alpha), m_Clip(clip), m_LocalRect(localRect), m_Object(object) {}

  // The object being drawn (null for geometry emitted outside the tree walk).
  GameObject* GetObject() const { return m_Object; }
  // The object's rectangle in its local space (origin at the pivot, y up).
  const Rect& GetLocalRect() const { return m_LocalRect; }
  // Local space → window pixels (y down).
  const Affine& GetLocalToPixel() const { return m_LocalToPixel; }
  // The product of the canvas-group alphas above and on the object.
  float GetAlpha() const { return m_Alpha; }
  // The clip of the enclosing masks (disabled = none).
  const ClipRect& GetClip() const { return m_Clip; }
  // The list the geometry goes into.
  DrawList& GetDrawList() { return m_List; }

  // A local point in window pixels.
  Vec2 ToPixel(Vec2 local) const { return m_LocalToPixel.Apply(local); }
  // A vertex at a window-pixel position, with `color` times the inherited alpha in the
  // alpha mode of `texture` (untextured geometry counts as premultiplied).
  Vertex MakePixelVertex(Vec2 pixel, Vec2 uv, Color color, const Texture* texture) const;

  // A textured quad over `localRect` with the texture region u0, v0 (top-left) to u1, v1.
  void AddQuad(const std::shared_ptr<Texture>& texture, const Rect& localRect, float u0, float v0, float u1, float v1, Color color);
  // A plain coloured rectangle.
  void AddRect(const Rect& localRect, Color color) { AddQuad(nullptr, localRect, 0, 0, 1, 1, color); }
  // A quad given by its four corners in window pixels (top-left, top-right, bottom-right, bottom-left).
  void AddPixelQuad(const std::shared_ptr<Texture>& texture, const Vec2 (&pixels)[4], float u0, float v0, float u1, float v1, Color color);
  // Triangles of a mesh in local space; `indices` count from the first of `vertices`.
  void AddMesh(const std::shared_ptr<Texture>& texture, std::span<const MeshVertex> vertices, std::span<const std::uint32_t> indices);

private:
  DrawList& m_List;
  Affine m_LocalToPixel;
  float m_Alpha;
  ClipRect m_Clip;
  Rect m_LocalRect;
  GameObject* m_Object;
};

}  // namespace engine
