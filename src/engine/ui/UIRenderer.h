#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

class GameObject;
class World;

// Turns the scene tree into a DrawList: walks the world's roots depth first in sibling order,
// skips inactive objects and disabled graphics, and calls Graphic::Populate with each object's
// transform, inherited canvas-group alpha and mask clip. A subtree under a sorting Canvas is
// its own layer: drawn whole, in the order of the layers' keys (the rest of the scene being
// the layer (0, 0)), each layer over the ones before it. Owned by the App (or a test).
class UIRenderer {
public:
  // Clears `list` and fills it from `world`, mapping world space to pixels as Screen does now.
  void Build(const World& world, DrawList* list);
  // The same for a surface of `width` × `height` pixels at `scale` pixels per canvas unit.
  void Build(const World& world, DrawList* list, int width, int height, float scale);
  // Graphics populated by the last Build.
  std::size_t GetGraphicCount() const { return m_Graphics; }

  // The transform from world space (origin at the centre, y up) to window pixels (y down).
  static Affine WorldToPixel(int width, int height, float scale);
  // The pixel bounding box of `localRect` under `localToPixel`, rounded outwards.
  static ClipRect PixelBounds(const Rect& localRect, const Affine& localToPixel);

private:
  // A sorting canvas's subtree, with what its parent hands down.
  struct Layer {
    GameObject* root = nullptr;  // null: the scene outside every sorting canvas
    Rect parentRect;
    Affine parentToPixel;
    float parentAlpha = 1;
    ClipRect parentClip;
    int sortingLayer = 0, sortingOrder = 0;
  };
  void Visit(GameObject& object, const Rect& parentRect, const Affine& parentToPixel, float parentAlpha, const ClipRect& clip,
             bool layerRoot = false);

  // Set while the scene has sorting canvases: Visit stops at their roots.
  bool m_Layering = false;
  // Set during the walk that only finds the layers.
  bool m_Collecting = false;
  std::vector<Layer> m_Layers;

  DrawList* m_List = nullptr;
  std::size_t m_Graphics = 0;
};

}  // namespace engine
