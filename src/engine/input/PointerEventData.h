#pragma once

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// What a pointer handler learns about the pointer. Positions are in world (canvas) space,
// y up; the pixel fields keep the window pixels (y down) the event came in. The object
// pointers are valid only during the handler call: keep a Ref<GameObject> to hold on.
struct PointerEventData {
  int pointerId = 0;                   // 0 for the mouse or the first touch
  Vec2 position;                       // where the pointer is now
  Vec2 pressPosition;                  // where it went down
  Vec2 delta;                          // movement since the pointer's previous event
  Vec2 pixel;                          // `position` in window pixels
  Vec2 pressPixel;                     // `pressPosition` in window pixels
  GameObject* target = nullptr;        // the topmost raycast target under the pointer, if any
  GameObject* pointerPress = nullptr;  // the object that took the pointer down, if any
  int clickCount = 0;                  // 1 for a single click, 2 for a double click, ...
  bool dragging = false;               // a drag has begun for this press
};

}  // namespace engine
