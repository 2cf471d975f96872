#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

// One raw input event in window pixels (y down), as the platform layer or a script
// delivers it. The mouse acts as a single touch (pointer id 0).
struct InputEvent {
  enum class Type { PointerDown, PointerMove, PointerUp, TextInput, TextEditing, KeyDown, KeyUp };
  Type type = Type::PointerMove;
  Vec2 pixel;           // pointer position in window pixels, y down
  int pointerId = 0;    // 0 for the mouse or the first touch
  std::string text;     // committed text (TextInput) or the IME composition (TextEditing)
  int editStart = 0;    // caret within the composition (TextEditing)
  int key = 0;          // engine key code (KeyDown/KeyUp), see Key
  bool repeat = false;  // a key held down repeating (KeyDown); Input::GetKeyDown skips these
};

// Engine key codes for the few keys the game and its text fields use. Printable keys use
// their lowercase ASCII code ('a' to 'z', '0' to '9', ' '), so KeyA + 1 is the B key.
enum Key : int {
  KeyUnknown = 0,
  KeyBackspace = 8,
  KeyTab = 9,
  KeyReturn = 13,
  KeyEscape = 27,
  KeyDelete = 127,
  KeyLeft = 1000,
  KeyRight,
  KeyUp,
  KeyDown,
  KeyHome,
  KeyEnd,
  KeySpace = ' ',
  Key0 = '0',
  KeyA = 'a',
  KeyF12 = 1100,
};

}  // namespace engine
