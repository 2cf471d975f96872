#pragma once

#include "engine/core/Math.h"

namespace engine {

// Polled input state for game code (the level editor's direction key and pointer preview):
// what happened during this frame's input step. EventSystem::Process fills it at the start
// of each frame; it holds until the next Process. Main thread only.
class Input {
public:
  // Whether `key` (an engine Key code) went down this frame; repeats of a held key do not count.
  static bool GetKeyDown(int key);
  // Whether `key` went down this frame and no selected control took it (a focused text field
  // takes the keys while it edits: Escape there restores its text, not more).
  static bool GetKeyDownUntaken(int key);
  // Whether `key` went up this frame.
  static bool GetKeyUp(int key);
  // Whether `key` is held.
  static bool GetKey(int key);
  // Whether the (single) pointer went down this frame.
  static bool GetPointerDown();
  // Whether the pointer went up this frame.
  static bool GetPointerUp();
  // Whether the pointer is held down.
  static bool IsPointerPressed();
  // The pointer's last known position in world space (pressed or hovering).
  static Vec2 GetPointerPosition();
  // Forgets every key and the pointer (tests; EventSystem::Reset calls it).
  static void Reset();

  // Written by the event system only: the start of a frame's input step, a key going down
  // (`repeat` for a held key's repeats) or up, and the pointer (`change` +1 down, -1 up, 0 move).
  static void BeginFrame();
  static void RecordKey(int key, bool down, bool repeat);
  // The key that went down this frame was delivered to the selected object's key handler.
  static void RecordKeyTaken(int key);
  static void RecordPointer(Vec2 world, int change);
};

}  // namespace engine
