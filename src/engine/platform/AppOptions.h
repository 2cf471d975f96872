#pragma once

#include <string>
#include <vector>

namespace engine {

// The launch settings of the app, usually from the command line:
//   --headless  --frames N  --screenshot PATH  --size WxH  --data-dir DIR  --config FILE  --assets DIR
//   --fps N  --draw-every-frame  --frame-stats N  --help
// Bad values leave the default and add a line to `warnings`; nothing here fails the launch.
// Anything else is handed to the game in `gameArgs`.
struct AppOptions {
  bool headless = false;   // offscreen video driver, fixed-step clock, dummy audio, no frame cap
  int frames = 0;          // stop after this many frames (0 = run until closed)
  std::string screenshot;  // PNG written after the last frame (or at exit)
  int width = 540;         // window size in screen points
  int height = 960;
  std::string dataDir;          // empty = the default data folder
  std::string configFile;       // stored for the game's settings loader
  std::string assetsDir;        // the content folder (empty = found by Application::LocateContentRoot)
  int fps = 120;                // frame cap of the windowed loop (0 = uncapped)
  bool fpsGiven = false;        // --fps was given: it outranks the cap the game asks for
  bool drawEveryFrame = false;  // draw and present frames that change nothing on screen too
  int frameStats = 0;           // log the frame-time median and 99th percentile of every N frames (0 = off)
  std::string title = "Meowt";
  bool help = false;
  std::vector<std::string> warnings;
  // Arguments the engine does not know, in order, for the game's own options.
  std::vector<std::string> gameArgs;

  // Reads the command line (argv[0] is the program and is skipped).
  static AppOptions Parse(int argc, const char* const* argv);
  // Reads arguments (without the program name).
  static AppOptions Parse(const std::vector<std::string>& args);
  // The one-screen summary printed for --help.
  static std::string Usage();
};

}  // namespace engine
