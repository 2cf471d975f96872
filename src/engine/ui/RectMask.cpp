/*
 * Climbs from an object through its parents and reports a point as hidden once an enabled mask on
 * the way has a rectangle that excludes it.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/GameObject.h"

namespace engine {

// A null object meets no mask, so the result is true.
bool RectMask::IsVisibleAt(const GameObject* object, Vec2 worldPoint) {
  for (const GameObject* g = object; g != nullptr; g = g->GetParent()) {
    const RectMask* mask = g->GetComponent<RectMask>();
    if (mask != nullptr && mask->IsEnabled() && !g->GetRect().ContainsWorldPoint(worldPoint)) return false;
  }
  return true;
}

bool RectMask::ContainsWorldPoint(Vec2 worldPoint) const { return GetRect().ContainsWorldPoint(worldPoint); }

}  // namespace engine
