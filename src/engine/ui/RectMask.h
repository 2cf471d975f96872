#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/IClipper.h"

namespace engine {

class GameObject;

// Clips the drawing of its object and everything below it to the object's rectangle (a
// scissor in window pixels; a rotated mask clips to its bounding box). Masks nest: a subtree
// under several masks shows only where all of them overlap. Takes effect from the next frame drawn.
class RectMask : public Component, public IClipper {
public:
  RectMask() : Component(DrawRole::Mask) {}
  // Whether `worldPoint` lies inside every enabled mask on `object` and its ancestors, so
  // pointer input can ignore what a mask hides.
  static bool IsVisibleAt(const GameObject* object, Vec2 worldPoint);

  // Whether `worldPoint` lies inside this mask's rectangle (pointer input uses it).
  bool ContainsWorldPoint(Vec2 worldPoint) const override;

  std::string_view GetTypeName() const override { return "RectMask"; }
};

}  // namespace engine
