/*
 * Translates SDL's events into the engine's input events and a summary of window changes. Poll
 * empties the SDL queue, offers each event to ToInputEvent, pushes the converted ones into
 * InputQueue in arrival order, and folds window and app events into one WindowChanges.
 * ToInputEvent relies on ToKey for key codes and touches no shared state, so it can be used on a
 * single event by itself.
 */
#include "engine/platform/SdlEventPump.h"

#include <SDL.h>

#include "engine/input/InputQueue.h"

namespace engine {

int SdlEventPump::ToKey(int sym) {
  switch (sym) {
    case SDLK_BACKSPACE: return KeyBackspace;
    case SDLK_TAB: return KeyTab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyReturn;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyEscape;  // the phone's back button
    case SDLK_DELETE: return KeyDelete;
    case SDLK_LEFT: return KeyLeft;
    case SDLK_RIGHT: return KeyRight;
    case SDLK_UP: return KeyUp;
    case SDLK_DOWN: return KeyDown;
    case SDLK_HOME: return KeyHome;
    case SDLK_END: return KeyEnd;
    case SDLK_F12: return KeyF12;
    default: break;
  }
  // Maps by offset, so 'c' becomes KeyA + 2. This holds only while the engine's letter codes, and
  // likewise its digit codes, are consecutive in the same order as SDL's.
  if (sym >= SDLK_a && sym <= SDLK_z) return KeyA + (sym - SDLK_a);
  if (sym >= SDLK_0 && sym <= SDLK_9) return Key0 + (sym - SDLK_0);
  if (sym == SDLK_SPACE) return KeySpace;
  return KeyUnknown;
}

bool SdlEventPump::ToInputEvent(const SDL_Event& e, float sx, float sy, InputEvent* out) {
  InputEvent event;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT) return false;
      event.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp;
      // Window points become drawable pixels: with a ratio of 2, x = 100 gives 200.
      event.pixel = {static_cast<float>(e.button.x) * sx, static_cast<float>(e.button.y) * sy};
      break;
    case SDL_MOUSEMOTION:
      event.type = InputEvent::Type::PointerMove;
      event.pixel = {static_cast<float>(e.motion.x) * sx, static_cast<float>(e.motion.y) * sy};
      break;
    case SDL_TEXTINPUT:
      event.type = InputEvent::Type::TextInput;
      event.text = e.text.text;
      break;
    case SDL_TEXTEDITING:
      event.type = InputEvent::Type::TextEditing;
      event.text = e.edit.text;
      event.editStart = e.edit.start;
      break;
    case SDL_TEXTEDITING_EXT:
      event.type = InputEvent::Type::TextEditing;
      event.text = e.editExt.text != nullptr ? e.editExt.text : "";
      event.editStart = e.editExt.start;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      event.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
      event.key = ToKey(e.key.keysym.sym);
      event.repeat = e.key.repeat != 0;
      // Keys without an engine code are dropped here, before *out is written, so the caller's
      // event stays as it was.
      if (event.key == KeyUnknown) return false;
      break;
    default: return false;
  }
  *out = std::move(event);
  return true;
}

WindowChanges SdlEventPump::Poll(float sx, float sy) {
  WindowChanges changes;
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    InputEvent input;
    // The conversion must come before the SDL_free below, because it reads the extended editing
    // text that is released there.
    if (ToInputEvent(e, sx, sy, &input)) InputQueue::Push(std::move(input));
    if (e.type == SDL_TEXTEDITING_EXT) SDL_free(e.editExt.text);  // SDL hands this text over to us
    if (e.type == SDL_QUIT) changes.quit = true;
    if (e.type == SDL_APP_WILLENTERBACKGROUND) changes.minimized = true;
    if (e.type == SDL_APP_DIDENTERFOREGROUND) changes.restored = true;
    // Only window events carry the e.window fields read below.
    if (e.type != SDL_WINDOWEVENT) continue;
    switch (e.window.event) {
      case SDL_WINDOWEVENT_CLOSE: changes.quit = true; break;
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SHOWN: changes.exposed = true; break;
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_RESIZED: changes.resized = true; break;
      // The latest focus change in a poll wins: lost followed by gained reports only gained, so
      // the caller never gets both at once.
      case SDL_WINDOWEVENT_FOCUS_LOST:
        changes.focusLost = true;
        changes.focusGained = false;
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        changes.focusGained = true;
        changes.focusLost = false;
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
        changes.minimized = true;
        changes.restored = false;
        break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
        changes.restored = true;
        changes.minimized = false;
        break;
      default: break;
    }
  }
  return changes;
}

}  // namespace engine
