#pragma once

#include "engine/input/InputEvent.h"

union SDL_Event;

namespace engine {

// What the window went through during one poll.
struct WindowChanges {
  bool quit = false;  // the window was closed or the process asked to stop
  bool resized = false;
  bool focusLost = false;
  bool focusGained = false;
  bool minimized = false;
  bool restored = false;
  bool exposed = false;  // the window's content was lost or shown again and must be drawn
};

// Drains SDL's event queue once a frame: pointer, text, IME and key events become
// InputEvents in the InputQueue (the mouse is pointer 0; positions in drawable pixels), and
// window events are reported to the caller (the App).
class SdlEventPump {
public:
  // Polls every pending event. `pixelRatioX/Y` turn window points into drawable pixels.
  static WindowChanges Poll(float pixelRatioX, float pixelRatioY);
  // Converts one SDL event into an input event; false for events that are not input.
  static bool ToInputEvent(const SDL_Event& event, float pixelRatioX, float pixelRatioY, InputEvent* out);
  // The engine key code for an SDL keycode (KeyUnknown for keys the engine does not name).
  static int ToKey(int sdlKeycode);
};

}  // namespace engine
