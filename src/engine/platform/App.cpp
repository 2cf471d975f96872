#include "engine/platform/App.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/SdlEventPump.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/registry/EngineAssets.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/EventSystem.h"

#include <SDL_ttf.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace engine {
namespace {

App* g_Current = nullptr;
#ifdef __EMSCRIPTEN__
// In the browser the page's animation frames pace the loop: nothing sleeps.
constexpr bool kBrowserLoop = true;
// Hands a frame's milliseconds to the page's frame-time counter.
EM_JS(void, ReportFrameToPage, (double ms), {
  if (Module.onFrame) Module.onFrame(ms);
});
EM_JS(void, ReportStateToPage, (const char* key, int value), {
  Module.meowtState = Module.meowtState || {};
  Module.meowtState[UTF8ToString(key)] = value;
});
#else
constexpr bool kBrowserLoop = false;
#endif
constexpr double kFixedStep = 1.0 / 60.0;
// Taken while the program's statics start, just before main(): start-up is timed from here.
const std::chrono::steady_clock::time_point g_ProcessStart = std::chrono::steady_clock::now();

double Milliseconds(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

}  // namespace

App::App(AppOptions options, std::unique_ptr<AppBackend> backend) : m_Options(std::move(options)), m_Backend(std::move(backend)) {
  g_Current = this;
  m_ExitShot = m_Options.screenshot;
  m_SkipUnchanged = !m_Options.drawEveryFrame;
}

App::~App() {
  EventSystem::SetTextInputService(nullptr);
  m_TextInput.reset();
  m_Renderer.reset();
  if (m_Window != nullptr) SDL_DestroyWindow(m_Window);
  FontLibrary::CloseAll();
  if (TTF_WasInit() > 0) TTF_Quit();
  if (m_Backend) m_Backend->CloseAudio();
  if (m_SdlStarted) SDL_Quit();
  Time::SetClock(nullptr);  // the clock goes with this App
  if (g_Current == this) g_Current = nullptr;
}

void App::TellPage([[maybe_unused]] const char* key, [[maybe_unused]] int value) {
#ifdef __EMSCRIPTEN__
  ReportStateToPage(key, value);
#endif
}

App* App::Current() { return g_Current; }

bool App::Init() {
  RegisterEngineAssets();
  if (!m_Backend) {
    Log::Error("The app was created without a backend");
    return false;
  }
  m_Backend->Prepare();
  if (m_Options.headless) {
    auto clock = std::make_unique<ManualClock>();
    m_FixedClock = clock.get();
    m_Clock = std::move(clock);
  } else {
    m_Clock = std::make_unique<SystemClock>();
  }
  Time::SetClock(m_Clock.get());
  SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    const std::string why = SDL_GetError();
    if (!m_Options.headless) {
      Log::Error("No display could be opened (" + why + "); try --headless");
      return false;
    }
    Log::Error("No video driver (" + why + "); running headless without drawing, so no screenshot");
    m_Renderer = m_Backend->CreateRenderer(nullptr, m_Options.width, m_Options.height);
    if (m_Renderer == nullptr) return false;
    SyncScreenSize();
    return true;
  }
  m_SdlStarted = true;
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  m_Window = SDL_CreateWindow(m_Options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, m_Options.width, m_Options.height,
                              flags | SDL_WINDOW_OPENGL);
  if (m_Window == nullptr) {
    // Only where no GL exists at all: a plain window for SDL's software renderer.
    Log::Warning(std::string("No OpenGL window (") + SDL_GetError() + "); trying the software renderer");
    m_Window =
        SDL_CreateWindow(m_Options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, m_Options.width, m_Options.height, flags);
  }
  if (m_Window == nullptr) {
    Log::Error(std::string("Window could not be created: ") + SDL_GetError());
    return false;
  }
  m_Renderer = m_Backend->CreateRenderer(m_Window, m_Options.width, m_Options.height);
  if (m_Renderer == nullptr) return false;
  // SDL turns text entry on by itself on desktops; the service turns it off until a text
  // field takes focus.
  m_TextInput = std::make_unique<SdlTextInputService>();
  EventSystem::SetTextInputService(m_TextInput.get());
  SyncScreenSize();
  m_Backend->OpenAudio();
  return true;
}

void App::SyncScreenSize() {
  int w = 0, h = 0;
  m_Renderer->GetOutputSize(&w, &h);
  if (w > 0 && h > 0 && (w != Screen::PixelWidth() || h != Screen::PixelHeight() || World::Get().GetCanvasSize() != Screen::CanvasSize()))
    Screen::SetPixelSize(w, h);
}

void App::SetPaused(bool paused) {
  if (paused == m_Paused) return;
  m_Paused = paused;
  World::Get().NotifyPause(paused);
  // The app may be stopped for good while in the background: the store's file takes its log.
  if (paused) PlayerPrefs::Save();
}

void App::SetFocused(bool focused) {
  if (focused == m_Focused) return;
  m_Focused = focused;
  World::Get().NotifyFocus(focused);
}

void App::HandleWindow(bool quit, bool focusLost, bool focusGained, bool minimized, bool restored) {
  if (minimized) m_Minimized = true;
  if (restored) m_Minimized = false;
  if (focusLost || minimized) {
    SetFocused(false);
    SetPaused(true);
  }
  if (focusGained || restored) {
    if (focusGained) SetFocused(true);
    if (!m_Minimized) SetPaused(false);
  }
  if (quit) m_QuitRequested = true;
}

bool App::RunFrame() {
  if (m_Quitting) return false;
  const auto start = std::chrono::steady_clock::now();
  if (m_SdlStarted) {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    if (m_Window != nullptr) SDL_GetWindowSize(m_Window, &ww, &wh);
    m_Renderer->GetOutputSize(&pw, &ph);
    const float sx = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1.0f;
    const WindowChanges changes = SdlEventPump::Poll(sx, sy);
    HandleWindow(changes.quit, changes.focusLost, changes.focusGained, changes.minimized, changes.restored);
    if (changes.resized) m_Shown.NoteResize();
    if (changes.exposed || changes.restored) RequestRedraw();
  }
  if (m_QuitRequested) {
    m_Quitting = true;
    World::Get().NotifyQuit();
    PlayerPrefs::Save();  // after the quit notices' own writes
    return false;
  }
  SyncScreenSize();
  for (auto& hook : m_PreUpdate) hook();
  // Faces that arrive while the game runs (the page's later packs) take over here.
  FontLibrary::UsePreferredFilesOnceThere();
  if (m_FixedClock != nullptr) m_FixedClock->Advance(kFixedStep);
  Time::BeginFrame();
  EventSystem::Process();
  World::Get().Tick();
  const auto updated = std::chrono::steady_clock::now();
  m_Timings.update = Milliseconds(start, updated);

  ++m_Frames;
  const bool last = m_Options.frames > 0 && m_Frames >= m_Options.frames;
  Render(last);
  m_Timings.total = Milliseconds(start, std::chrono::steady_clock::now());
  m_Totals.update += m_Timings.update;
  m_Totals.build += m_Timings.build;
  m_Totals.render += m_Timings.render;
  m_Totals.total += m_Timings.total;
  if (m_Options.frameStats > 0) {
    m_WindowMs.push_back(static_cast<float>(m_Timings.total));
    if (static_cast<int>(m_WindowMs.size()) >= m_Options.frameStats) {
      std::sort(m_WindowMs.begin(), m_WindowMs.end());
      const auto at = [this](double q) { return m_WindowMs[static_cast<std::size_t>(q * static_cast<double>(m_WindowMs.size() - 1))]; };
      char line[160];
      std::snprintf(line, sizeof line, "Frame stats, frames %d-%d: p50 %.2f ms, p99 %.2f ms, max %.2f ms",
                    m_Frames - static_cast<int>(m_WindowMs.size()) + 1, m_Frames, static_cast<double>(at(0.5)),
                    static_cast<double>(at(0.99)), static_cast<double>(m_WindowMs.back()));
      Log::Info(line);
      Texture::LogCensus();
      m_WindowMs.clear();
    }
  }
  if (last) m_QuitRequested = true;

  if (!m_Options.headless && !kBrowserLoop) {
    // A window nobody can see needs few frames, and so does an idle one without focus;
    // otherwise sleep the rest of the frame.
    const bool slow = IsHidden() || (!m_DrewLastFrame && !m_Focused);
    const int fps = slow ? kBackgroundFps : m_Options.fps;
    if (fps > 0) {
      const auto deadline =
          start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / fps));
      WaitUntil(deadline, slow);
    }
  }
  return true;
}

bool App::IsHidden() const {
  if (m_Minimized) return true;
  return m_Window != nullptr && (SDL_GetWindowFlags(m_Window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
}

void App::WaitUntil(std::chrono::steady_clock::time_point deadline, bool wakeOnEvent) {
  if (!wakeOnEvent || !m_SdlStarted) {
    std::this_thread::sleep_until(deadline);
    return;
  }
  // At the low rate an event (a click on the window) starts the next frame at once.
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) return;
    if (SDL_WaitEventTimeout(nullptr, static_cast<int>(left)) != 0) return;
  }
}

void App::Render(bool finalFrame) {
  const auto start = std::chrono::steady_clock::now();
  m_UI.Build(World::Get(), &m_DrawList);
  const auto built = std::chrono::steady_clock::now();
  m_Timings.build = Milliseconds(start, built);
  int width = 0, height = 0;
  m_Renderer->GetOutputSize(&width, &height);
  const bool readBack = !m_PendingShot.empty() || (finalFrame && !m_ExitShot.empty()) || !m_Captures.empty();
  FrameChangeTracker::Change change = FrameChangeTracker::Change::Whole;
  if (m_SkipUnchanged) change = m_Shown.Compare(m_DrawList, m_ClearColor, width, height, &m_Damage);
  if (change == FrameChangeTracker::Change::None && !readBack) {
    // The surface already shows this frame: nothing to draw, nothing to present.
    m_DrewLastFrame = false;
    m_Timings.render = 0;
    return;
  }
  const bool partial = change == FrameChangeTracker::Change::Part && m_Renderer->KeepsFrame();
  if (partial) {
    // Only what moved is drawn again, over the frame the surface kept.
    for (const ClipRect& area : m_Damage) {
      m_Renderer->BeginPartialFrame(m_ClearColor, area);
      m_Renderer->Submit(m_DrawList, area);
    }
  } else if (change != FrameChangeTracker::Change::None || !m_Renderer->KeepsFrame()) {
    m_Renderer->BeginFrame(m_ClearColor);
    m_Renderer->Submit(m_DrawList);
  }
  // The back buffer is read before Present, after which its content is undefined.
  auto capture = [this](std::string& path) {
    Bitmap frame;
    if (m_Renderer->ReadPixels(&frame) && frame.SavePng(path)) Log::Info("Screenshot written: " + path);
    path.clear();
  };
  if (!m_PendingShot.empty()) capture(m_PendingShot);
  if (finalFrame && !m_ExitShot.empty()) capture(m_ExitShot);
  if (!m_Captures.empty()) {
    Bitmap frame;
    const bool ok = m_Renderer->ReadPixels(&frame);
    std::vector<std::function<void(const Bitmap*)>> captures;
    captures.swap(m_Captures);
    for (auto& fn : captures) fn(ok ? &frame : nullptr);
  }
  if (partial)
    m_Renderer->PresentPart(m_Damage);
  else
    m_Renderer->Present();
  m_Shown.Remember(m_DrawList, m_ClearColor, width, height);
  m_DrewLastFrame = true;
  m_Timings.render = Milliseconds(built, std::chrono::steady_clock::now());
  if (++m_Drawn == 1) {
    char line[120];
    std::snprintf(line, sizeof line, "First frame drawn %.0f ms after start (draw list %.1f ms, render %.1f ms)",
                  Milliseconds(g_ProcessStart, std::chrono::steady_clock::now()), m_Timings.build, m_Timings.render);
    Log::Info(line);
  }
}

int App::Run() {
  if (m_Renderer == nullptr) return 1;
#ifdef __EMSCRIPTEN__
  // The browser calls a frame at each animation frame; this call does not return (main's
  // objects stay alive), and the page reports each frame's time to its counter.
  emscripten_set_main_loop_arg(
      [](void* self) {
        App* app = static_cast<App*>(self);
        if (!app->RunFrame()) {
          emscripten_cancel_main_loop();
          return;
        }
        ReportFrameToPage(app->GetLastTimings().total);
      },
      this, 0, 1);
#endif
  while (RunFrame()) {
  }
  // A screenshot asked for at exit (no frame limit): draw the final state once more.
  if (!m_ExitShot.empty()) Render(true);
  if (m_Frames > 0) {
    const double n = m_Frames;
    char line[200];
    std::snprintf(line, sizeof line, "%d frames (%d drawn); mean ms: update %.2f, draw list %.2f, render %.2f, frame %.2f", m_Frames,
                  m_Drawn, m_Totals.update / n, m_Totals.build / n, m_Totals.render / n, m_Totals.total / n);
    Log::Info(line);
  }
  return 0;
}

}  // namespace engine
