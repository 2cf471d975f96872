#pragma once

#include "engine/platform/AppBackend.h"

namespace engine {

// The desktop window's backend: SDL's GL renderer (software as a last resort) on the window,
// and the SDL_mixer sound device.
class WindowBackend final : public AppBackend {
public:
  void Prepare() override {}
  std::unique_ptr<Renderer> CreateRenderer(SDL_Window* window, int width, int height) override;
  void OpenAudio() override;
  void CloseAudio() override;
};

}  // namespace engine
