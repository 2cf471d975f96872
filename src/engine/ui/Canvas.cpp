/*
 * Finds an object's sorting canvas by scanning its components in order; disabled, dying or
 * non-overriding canvases are passed over, not treated as the answer.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"

namespace engine {

const Canvas* Canvas::SortingCanvasOf(const GameObject& object) {
  for (const auto& component : object.GetComponents()) {
    if (component->IsDestroying() || !component->IsEnabled()) continue;
    if (const auto* canvas = dynamic_cast<const Canvas*>(component.get()); canvas != nullptr && canvas->m_OverrideSorting) return canvas;
  }
  return nullptr;
}

}  // namespace engine
