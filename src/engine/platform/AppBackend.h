#pragma once

#include <memory>

struct SDL_Window;

namespace engine {

class Renderer;

// What an App draws and sounds on: one implementation per backend (a window with SDL's GL
// renderer, the headless offscreen target), chosen by app/ and handed to the App it creates.
class AppBackend {
public:
  virtual ~AppBackend() = default;
  // Runs before SDL starts (driver choices that must precede SDL_Init).
  virtual void Prepare() = 0;
  // The renderer for `window`, or for no window at all when SDL found no video driver
  // (`window` null; width and height are the requested size); null when none can be had.
  virtual std::unique_ptr<Renderer> CreateRenderer(SDL_Window* window, int width, int height) = 0;
  // Opens the sound device and makes its audio backend current; silent where there is none.
  virtual void OpenAudio() = 0;
  // Closes what OpenAudio opened.
  virtual void CloseAudio() = 0;
};

}  // namespace engine
