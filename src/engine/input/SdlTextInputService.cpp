#include "engine/input/SdlTextInputService.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A window coordinate; nonsense (NaN, huge) becomes something SDL can take.
int ToPixel(float v) { return std::isfinite(v) ? static_cast<int>(std::lround(std::clamp(v, -1e6f, 1e6f))) : 0; }

}  // namespace

SdlTextInputService::SdlTextInputService() { SDL_StopTextInput(); }

void SdlTextInputService::StartTextInput(const Rect& pixelRect) {
  SDL_Rect r{ToPixel(pixelRect.x), ToPixel(pixelRect.y), ToPixel(pixelRect.width), ToPixel(pixelRect.height)};
  SDL_SetTextInputRect(&r);
  SDL_StartTextInput();
  m_Active = true;
}

void SdlTextInputService::StopTextInput() {
  SDL_StopTextInput();
  m_Active = false;
}

}  // namespace engine
