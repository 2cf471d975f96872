#include "engine/ui/UIRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/DrawContext.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace engine {

Affine UIRenderer::WorldToPixel(int width, int height, float scale) {
  return {scale, 0, 0, -scale, static_cast<float>(width) / 2.0f, static_cast<float>(height) / 2.0f};
}

ClipRect UIRenderer::PixelBounds(const Rect& r, const Affine& m) {
  const Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.XMax(), r.y}), m.Apply({r.XMax(), r.YMax()}), m.Apply({r.x, r.YMax()})};
  float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
  for (const Vec2& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  // Edges within a hair of a whole pixel keep it, so an axis-aligned mask clips exactly.
  const int ix0 = static_cast<int>(std::floor(x0 + 0.01f)), iy0 = static_cast<int>(std::floor(y0 + 0.01f));
  const int ix1 = static_cast<int>(std::ceil(x1 - 0.01f)), iy1 = static_cast<int>(std::ceil(y1 - 0.01f));
  return {true, ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)};
}

void UIRenderer::Build(const World& world, DrawList* list) {
  Build(world, list, Screen::PixelWidth(), Screen::PixelHeight(), Screen::Scale());
}

void UIRenderer::Build(const World& world, DrawList* list, int width, int height, float scale) {
  const Vec2 canvas = world.GetCanvasSize();
  const Rect canvasRect{-canvas.x / 2, -canvas.y / 2, canvas.x, canvas.y};
  const Affine toPixel = WorldToPixel(width, height, scale);
  // A label that adds glyphs can grow an atlas page (or start the atlas over) after earlier
  // labels of the same frame took their texture coordinates from the old size: the frame is
  // then built once more, with every glyph already in place.
  GlyphAtlas& atlas = GlyphAtlas::Shared();
  for (int pass = 0; pass < 2; ++pass) {
    const std::uint32_t layout = atlas.GetLayoutVersion();
    list->Clear();
    m_List = list;
    m_Graphics = 0;
    m_Layering = Canvas::AnyExists();
    if (!m_Layering) {
      for (const auto& root : world.GetRoots()) Visit(*root, canvasRect, toPixel, 1.0f, {});
    } else {
      // A walk that draws nothing finds the layers, then each is drawn whole in key order.
      m_Layers.assign(1, Layer{});
      m_Collecting = true;
      for (const auto& root : world.GetRoots()) Visit(*root, canvasRect, toPixel, 1.0f, {});
      m_Collecting = false;
      std::stable_sort(m_Layers.begin(), m_Layers.end(), [](const Layer& a, const Layer& b) {
        return a.sortingLayer != b.sortingLayer ? a.sortingLayer < b.sortingLayer : a.sortingOrder < b.sortingOrder;
      });
      for (const Layer& layer : m_Layers) {
        list->Barrier();
        if (layer.root == nullptr) {
          for (const auto& root : world.GetRoots()) Visit(*root, canvasRect, toPixel, 1.0f, {});
        } else {
          Visit(*layer.root, layer.parentRect, layer.parentToPixel, layer.parentAlpha, layer.parentClip, true);
        }
      }
      m_Layers.clear();
      m_Layering = false;
    }
    m_List = nullptr;
    if (atlas.GetLayoutVersion() == layout) break;
  }
}

void UIRenderer::Visit(GameObject& object, const Rect& parentRect, const Affine& parentToPixel, float parentAlpha,
                       const ClipRect& parentClip, bool layerRoot) {
  if (!object.IsActiveSelf() || object.IsDestroying()) return;
  if (m_Layering && !layerRoot) {
    if (const Canvas* canvas = Canvas::SortingCanvasOf(object)) {
      // The root of a layer of its own: drawn in its turn, not here.
      if (!m_Collecting) return;
      m_Layers.push_back(
          {&object, parentRect, parentToPixel, parentAlpha, parentClip, canvas->GetSortingLayer(), canvas->GetSortingOrder()});
      Visit(object, parentRect, parentToPixel, parentAlpha, parentClip, true);
      return;
    }
  }
  const RectTransform& rt = object.GetRect();
  Vec2 position, size;
  // The layout is computed once per object here rather than through RectTransform's
  // parent-chain queries, which would make the walk quadratic in depth.
  RectTransform::Layout(parentRect, rt.GetAnchorMin(), rt.GetAnchorMax(), rt.GetPivot(), rt.GetAnchoredPosition(), rt.GetSizeDelta(),
                        &position, &size);
  const Vec3 scale = rt.GetLocalScale();
  const Affine toPixel = parentToPixel * Affine::TRS(position, rt.GetLocalRotationZ(), {scale.x, scale.y});
  const Vec2 pivot = rt.GetPivot();
  const Rect rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};

  float alpha = parentAlpha;
  ClipRect clip = parentClip;
  bool groupSeen = false;  // like CanvasGroup::EffectiveAlpha, only an object's first group counts
  bool graphics = false;
  for (const auto& component : object.GetComponents()) {
    if (component->IsDestroying()) continue;
    switch (component->GetDrawRole()) {
      case Component::DrawRole::Group:
        if (groupSeen) break;
        groupSeen = true;
        if (component->IsEnabled()) {
          const auto* group = static_cast<const CanvasGroup*>(component.get());
          alpha = group->GetIgnoreParentGroups() ? group->GetAlpha() : alpha * group->GetAlpha();
        }
        break;
      case Component::DrawRole::Mask:
        if (component->IsEnabled()) clip = ClipRect::Intersect(clip, PixelBounds(rect, toPixel));
        break;
      case Component::DrawRole::Graphic: graphics = true; break;
      case Component::DrawRole::None: break;
    }
  }
  if (clip.IsEmpty()) return;

  if (graphics && !m_Collecting) {
    DrawContext context(*m_List, toPixel, alpha, clip, rect, &object);
    for (const auto& component : object.GetComponents()) {
      if (component->GetDrawRole() != Component::DrawRole::Graphic || !component->IsEnabled() || component->IsDestroying()) continue;
      static_cast<Graphic*>(component.get())->Populate(context);
      ++m_Graphics;
    }
  }
  for (const auto& child : object.GetChildren()) Visit(*child, rect, toPixel, alpha, clip);
}

}  // namespace engine
