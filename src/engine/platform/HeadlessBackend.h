#pragma once

#include "engine/platform/AppBackend.h"

namespace engine {

// The headless backend: SDL's offscreen video driver (the same GL renderer, no X server) and
// the dummy sound driver; with no video driver at all a renderer that draws nothing.
class HeadlessBackend final : public AppBackend {
public:
  // Chooses the offscreen video and dummy audio drivers.
  void Prepare() override;
  std::unique_ptr<Renderer> CreateRenderer(SDL_Window* window, int width, int height) override;
  void OpenAudio() override;
  void CloseAudio() override;
};

}  // namespace engine
