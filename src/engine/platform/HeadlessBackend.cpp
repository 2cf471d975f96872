#include "engine/platform/HeadlessBackend.h"

#include <SDL.h>

#include "engine/platform/SdlAudio.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

void HeadlessBackend::Prepare() {
  // Both must be chosen before SDL starts: no X server, no sound card needed.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
}

std::unique_ptr<Renderer> HeadlessBackend::CreateRenderer(SDL_Window* window, int width, int height) {
  if (window == nullptr) return std::make_unique<NullRenderer>(width, height);
  return SdlRenderer::Create(window, true);
}

void HeadlessBackend::OpenAudio() { SdlAudio::Open(); }

void HeadlessBackend::CloseAudio() { SdlAudio::Close(); }

}  // namespace engine
