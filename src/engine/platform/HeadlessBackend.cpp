#include "engine/platform/HeadlessBackend.h"

#include <SDL.h>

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
  return SdlRenderer::Create(window, true, true);
}

// Headless runs have nobody to hear them: sounds keep only their length and play by the fixed
// clock (the silent backend), so no music is decoded before the first frame and a run's timing
// does not depend on a sound thread.
void HeadlessBackend::OpenAudio() {}

void HeadlessBackend::CloseAudio() {}

}  // namespace engine
