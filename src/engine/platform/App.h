#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Math.h"
#include "engine/input/SdlTextInputService.h"
#include "engine/platform/AppBackend.h"
#include "engine/platform/AppOptions.h"
#include "engine/render/Bitmap.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameChangeTracker.h"
#include "engine/ui/UIRenderer.h"

struct SDL_Window;

namespace engine {

class Renderer;

// Timings of the last frame, in milliseconds.
struct FrameTimings {
  double update = 0;  // pre-update hooks, Time::BeginFrame and World::Tick
  double build = 0;   // walking the tree into the draw list
  double render = 0;  // drawing, read-back and present
  double total = 0;   // the whole frame before the cap's sleep
};

// The platform layer and frame loop: owns the SDL window (resizable, high-DPI aware), the
// renderer, the clock and the sound device. Each frame: poll events into the InputQueue →
// pre-update hooks (input routing) → Time::BeginFrame → World::Tick → draw the tree →
// present → sleep to the frame cap. A frame whose draw list would not change the picture
// (FrameChangeTracker) is neither drawn nor presented; the world still ticks every frame, so
// timers, routines and input keep their timing. While the window is hidden or minimised, or
// nothing changes and it is unfocused, the loop runs at a low rate and wakes early for any
// event.
// Window focus, minimising and closing reach the world as pause, focus and quit notices;
// after the pause and quit notices the preference store folds its log into its file
// (PlayerPrefs::Save).
// With `headless` it draws into an offscreen target (no display needed) on a fixed 1/60 s
// clock without a frame cap; skipping unchanged frames there leaves every screenshot as it
// would be, since the target keeps the last frame. What it draws and sounds on is the backend
// its creator chooses (app/: a window or headless). One App per process, created by main().
class App {
public:
  // An App on `backend` (owned from here on; it must not be null).
  App(AppOptions options, std::unique_ptr<AppBackend> backend);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // The running App, or null.
  static App* Current();
  // Tells the page that hosts the game (the browser build) a fact about the game's state, as
  // Module.meowtState[key] (page tests and the page's own scripts read it); elsewhere nothing.
  static void TellPage(const char* key, int value);

  // Starts SDL, opens the window, renderer and sound; false (logged) if no window can be had
  // outside headless mode. Headless without any video still runs, drawing nothing.
  bool Init();
  // Runs frames until the window closes, RequestQuit() or the frame limit; writes the
  // requested screenshot; returns the process exit code.
  int Run();
  // Runs one frame; false once the loop should end.
  bool RunFrame();
  // Ends the loop after the current frame (the world gets NotifyQuit).
  void RequestQuit() { m_QuitRequested = true; }

  // Adds a hook run every frame after events are queued and before the world ticks.
  void AddPreUpdate(std::function<void()> hook) { m_PreUpdate.push_back(std::move(hook)); }
  // The colour behind everything.
  void SetClearColor(Color color) { m_ClearColor = color; }
  // The frame cap of the windowed loop (0 = uncapped); headless runs never sleep. A cap given
  // on the command line (--fps) stays: the player's choice outranks the game's.
  void SetTargetFrameRate(int fps) {
    if (!m_Options.fpsGiven) m_Options.fps = fps < 0 ? 0 : fps;
  }
  // Stops after `frames` frames from the start of the run (0 = until closed).
  void SetFrameLimit(int frames) { m_Options.frames = frames; }
  int GetTargetFrameRate() const { return m_Options.fps; }
  // Writes a PNG of the next frame drawn (before it is presented).
  void RequestScreenshot(std::string path) { m_PendingShot = std::move(path); }
  // Hands the next frame drawn to `fn` (null when it cannot be read back).
  void RequestCapture(std::function<void(const Bitmap*)> fn) { m_Captures.push_back(std::move(fn)); }
  // Draws the next frame even if nothing in it changed (the surface lost its content).
  void RequestRedraw() { m_Shown.Invalidate(); }
  // Whether frames that would not change the picture are skipped (on by default); off
  // draws and presents every frame.
  void SetSkipUnchangedFrames(bool on) { m_SkipUnchanged = on; }
  // The frame rate of a hidden window, or of an idle one without focus.
  static constexpr int kBackgroundFps = 10;

  const AppOptions& GetOptions() const { return m_Options; }
  bool IsHeadless() const { return m_Options.headless; }
  // The renderer, or null before Init.
  Renderer* GetRenderer() const { return m_Renderer.get(); }
  // The draw list of the last frame.
  const DrawList& GetDrawList() const { return m_DrawList; }
  const FrameTimings& GetLastTimings() const { return m_Timings; }
  // Frames run so far.
  int GetFrameCount() const { return m_Frames; }
  // Frames actually drawn and presented so far (the rest changed nothing on screen).
  int GetDrawnFrameCount() const { return m_Drawn; }
  // Whether the last frame run was drawn.
  bool DrewLastFrame() const { return m_DrewLastFrame; }

private:
  void HandleWindow(bool quit, bool focusLost, bool focusGained, bool minimized, bool restored);
  void SyncScreenSize();
  // Draws the tree; `finalFrame` also writes the screenshot asked for on the command line.
  void Render(bool finalFrame);
  // Sleeps until `deadline`; with `wakeOnEvent` an event arriving earlier ends the wait.
  void WaitUntil(std::chrono::steady_clock::time_point deadline, bool wakeOnEvent);
  // Whether the window cannot be seen (minimised or hidden).
  bool IsHidden() const;
  void SetPaused(bool paused);
  void SetFocused(bool focused);

  AppOptions m_Options;
  SDL_Window* m_Window = nullptr;
  std::unique_ptr<AppBackend> m_Backend;
  std::unique_ptr<Renderer> m_Renderer;
  std::unique_ptr<IClock> m_Clock;
  ManualClock* m_FixedClock = nullptr;  // the clock when headless
  bool m_SdlStarted = false;
  UIRenderer m_UI;
  DrawList m_DrawList;
  std::vector<std::function<void()>> m_PreUpdate;
  std::unique_ptr<SdlTextInputService> m_TextInput;
  Color m_ClearColor = Color::FromHex(0xFFF6E9);
  std::string m_PendingShot;  // RequestScreenshot: the next frame
  std::vector<std::function<void(const Bitmap*)>> m_Captures;
  std::string m_ExitShot;  // --screenshot: the last frame
  bool m_QuitRequested = false;
  bool m_Quitting = false;
  bool m_Paused = false;
  bool m_Focused = true;
  bool m_Minimized = false;
  int m_Frames = 0;
  int m_Drawn = 0;
  bool m_DrewLastFrame = false;
  bool m_SkipUnchanged = true;
  FrameChangeTracker m_Shown;  // what the surface shows now
  std::vector<ClipRect> m_Damage;
  FrameTimings m_Timings;
  FrameTimings m_Totals;          // sums over the run, for the closing log line
  std::vector<float> m_WindowMs;  // whole-frame times of the current --frame-stats window
};

}  // namespace engine
