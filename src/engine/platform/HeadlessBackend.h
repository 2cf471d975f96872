#pragma once

#include "engine/platform/AppBackend.h"

namespace engine {

// The headless backend: SDL's offscreen video driver (the same GL renderer, no X server) and
// no sound device (sounds play silently by the fixed clock); with no video driver at all a
// renderer that draws nothing. It draws into a render target that is never swapped.
class HeadlessBackend final : public AppBackend {
public:
  // Chooses the offscreen video and dummy audio drivers.
  void Prepare() override;
  std::unique_ptr<Renderer> CreateRenderer(SDL_Window* window, int width, int height) override;
  void OpenAudio() override;
  void CloseAudio() override;
};

}  // namespace engine
