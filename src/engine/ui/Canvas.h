#pragma once

#include <cstddef>

#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Gives its object's subtree a drawing layer of its own when overrideSorting is on: the
// subtree is drawn as a whole, after (over) every layer with a lower key and before every
// layer with a higher one, the key being (sortingLayer, sortingOrder); the rest of the scene
// is the layer (0, 0), and layers with equal keys keep the tree's order. Such a subtree takes
// pointer input only when its object also has a GraphicRaycaster. Without overrideSorting the
// component changes nothing.
class Canvas : public Component {
public:
  Canvas() { ++s_Count; }
  ~Canvas() override { --s_Count; }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  bool GetOverrideSorting() const { return m_OverrideSorting; }
  void SetOverrideSorting(bool on) { m_OverrideSorting = on; }
  int GetSortingLayer() const { return m_SortingLayer; }
  void SetSortingLayer(int layer) { m_SortingLayer = layer; }
  int GetSortingOrder() const { return m_SortingOrder; }
  void SetSortingOrder(int order) { m_SortingOrder = order; }

  // The enabled, sorting canvas on `object` (not on its ancestors), or null.
  static const Canvas* SortingCanvasOf(const GameObject& object);
  // Whether any Canvas exists (the renderer and the raycast skip their layer walk otherwise).
  static bool AnyExists() { return s_Count > 0; }

  std::string_view GetTypeName() const override { return "Canvas"; }

private:
  bool m_OverrideSorting = false;
  int m_SortingLayer = 0;
  int m_SortingOrder = 0;
  static inline std::size_t s_Count = 0;
};

// Lets the graphics of a sorting Canvas's subtree take pointer input. On an object without a
// sorting Canvas it changes nothing.
class GraphicRaycaster : public Component {
public:
  std::string_view GetTypeName() const override { return "GraphicRaycaster"; }
};

}  // namespace engine
