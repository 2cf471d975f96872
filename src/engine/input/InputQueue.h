#pragma once

#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

// The events of the coming frame. The platform layer (or a test script) pushes events;
// the input step of the frame takes them all, in order. Main thread only.
class InputQueue {
public:
  // Appends one event for the next input step.
  static void Push(InputEvent event);
  // Takes every queued event, oldest first.
  static std::vector<InputEvent> TakeAll();
  // Drops everything queued (tests).
  static void Clear();
};

}  // namespace engine
