// window_baseline: the smallest program that shows a window the way the game does (the same
// window flags, SDL's OpenGL renderer with the same hints) and presents a cleared frame at a
// frame cap until told to stop. Nothing of the game is linked: its resident memory is SDL's,
// the GL driver's and the window system's, the floor under the game's own figure.
//
//   window_baseline [--width 540] [--height 960] [--fps 120] [--frames N] [--headless]
//
// --headless uses SDL's offscreen video driver, as the game's --headless does. Prints
// "baseline: first frame shown" once the first frame is presented; stops after N frames, at
// SIGTERM or SIGINT, or when the window is closed.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Options {
  int width = 540;
  int height = 960;
  int fps = 120;
  long frames = 0;  // 0: until stopped
  bool headless = false;
};

bool ParseInt(const char* text, long low, long high, long* out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || v < low || v > high) return false;
  *out = v;
  return true;
}

bool Parse(int argc, char** argv, Options* o) {
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (name == "--headless") {
      o->headless = true;
      continue;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "window_baseline: %s wants a value\n", name.c_str());
      return false;
    }
    long v = 0;
    const char* value = argv[++i];
    if (name == "--width" && ParseInt(value, 1, 16384, &v)) {
      o->width = static_cast<int>(v);
    } else if (name == "--height" && ParseInt(value, 1, 16384, &v)) {
      o->height = static_cast<int>(v);
    } else if (name == "--fps" && ParseInt(value, 0, 1000, &v)) {
      o->fps = static_cast<int>(v);
    } else if (name == "--frames" && ParseInt(value, 0, 100000000, &v)) {
      o->frames = v;
    } else {
      std::fprintf(stderr, "window_baseline: bad option %s %s\n", name.c_str(), value);
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!Parse(argc, argv, &o)) return 2;
  if (o.headless) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "window_baseline: SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  // The game's window and renderer settings (engine/platform/App.cpp, engine/render/SdlRenderer.cpp).
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL;
  SDL_Window* window = SDL_CreateWindow("window_baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (window == nullptr) {
    std::fprintf(stderr, "window_baseline: SDL_CreateWindow: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_RENDER_OPENGL_SHADERS, "0");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (renderer == nullptr) {
    std::fprintf(stderr, "window_baseline: SDL_CreateRenderer: %s\n", SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);

  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const Uint64 period = o.fps > 0 ? frequency / static_cast<Uint64>(o.fps) : 0;
  Uint64 next = SDL_GetPerformanceCounter();
  bool running = true;
  for (long frame = 0; running && (o.frames == 0 || frame < o.frames); ++frame) {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0)
      if (e.type == SDL_QUIT) running = false;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    if (frame == 0) {
      std::printf("baseline: first frame shown (renderer %s, %dx%d)\n", info.name != nullptr ? info.name : "?", o.width, o.height);
      std::fflush(stdout);
    }
    if (period > 0) {
      next += period;
      const Uint64 now = SDL_GetPerformanceCounter();
      if (next > now) {
        SDL_Delay(static_cast<Uint32>((next - now) * 1000 / frequency));
      } else {
        next = now;  // fell behind: no burst to catch up
      }
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
