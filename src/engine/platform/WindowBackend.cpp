/*
 * Builds the renderer on the given window, ignoring the size arguments, and passes sound start and
 * stop to SdlAudio; no window gives null.
 */
#include "engine/platform/WindowBackend.h"

#include "engine/platform/SdlAudio.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

std::unique_ptr<Renderer> WindowBackend::CreateRenderer(SDL_Window* window, int, int) {
  if (window == nullptr) return nullptr;  // a window build needs a display
  return SdlRenderer::Create(window, true);
}

void WindowBackend::OpenAudio() { SdlAudio::Open(); }

void WindowBackend::CloseAudio() { SdlAudio::Close(); }

}  // namespace engine
