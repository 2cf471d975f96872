#pragma once

#include <SDL.h>

#include <memory>

#include "engine/render/SdlRenderer.h"

namespace meowt::bench {

// An OpenGL renderer on SDL's offscreen video driver (no display needed), for frame benchmarks.
struct Offscreen {
  using SdlRenderer = engine::SdlRenderer;
  SDL_Window* window = nullptr;
  std::unique_ptr<SdlRenderer> renderer;

  bool Open(int width, int height) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    window = SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_OPENGL);
    if (window == nullptr) return false;
    renderer = SdlRenderer::Create(window, false, true);  // frames stay in its target, never swapped
    return renderer != nullptr;
  }
  ~Offscreen() {
    renderer.reset();
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  // Waits for the GPU (llvmpipe) to finish the frame: a one-pixel read-back flushes it.
  void Finish() {
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer->GetSdlRenderer(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
  }
};

}  // namespace meowt::bench
