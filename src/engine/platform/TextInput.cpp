/*
 * Forwards text entry to SDL, whose state is process-wide; while the video subsystem is not
 * initialised, Start and Stop do nothing and IsActive is false.
 */
#include "engine/platform/TextInput.h"

#include <SDL.h>

namespace engine {

void TextInput::Start(const Rect& r) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  // The casts cut fractions toward zero, so 10.9 becomes 10.
  SDL_Rect rect{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width), static_cast<int>(r.height)};
  SDL_SetTextInputRect(&rect);
  SDL_StartTextInput();
}

void TextInput::Stop() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  SDL_StopTextInput();
}

bool TextInput::IsActive() { return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_IsTextInputActive() == SDL_TRUE; }

}  // namespace engine
