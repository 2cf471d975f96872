#pragma once

#include "engine/core/Math.h"

namespace engine {

// Turns the platform's text entry (keyboard text and IME composition) on and off. Text fields
// call Start when they take focus and Stop when they lose it; the events arrive through the
// InputQueue as TextInput / TextEditing. Off at start-up so no IME shows before a field asks.
class TextInput {
public:
  // Starts text entry; `pixelRect` (window pixels, y down) tells the IME where to put its window.
  static void Start(const Rect& pixelRect);
  // Stops text entry.
  static void Stop();
  // Whether text entry is on.
  static bool IsActive();
};

}  // namespace engine
