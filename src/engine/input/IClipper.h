#pragma once

#include "engine/core/Math.h"

namespace engine {

// Implemented by a component that clips its subtree (RectMask). The event system asks every
// active, enabled clipper on a hit object and on its ancestors; a point that one of them
// rejects does not hit, so pointer input never reaches what the mask hides.
class IClipper {
public:
  virtual ~IClipper() = default;
  // Whether `worldPoint` lies inside the visible area (usually the clipper's own rectangle).
  virtual bool ContainsWorldPoint(Vec2 worldPoint) const = 0;
};

}  // namespace engine
