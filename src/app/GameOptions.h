#pragma once

#include <string>
#include <vector>

namespace meowt {

// The game's own command-line options (what the engine's options leave over):
//   --preview ADDRESS  --param VALUE (repeatable)  --level N  --autoplay A-B
//   --screenshot-dir DIR  --replay FILE  --editor  --deeplink URL  --platform-dir DIR  --logged-out
//   --press-login  --leave-level  --tap-home  --decorate SCENE  --follow-guide [ID]  --press-home NAME
struct GameOptions {
  std::string preview;              // a panel address to show alone on a neutral backdrop
  std::vector<std::string> params;  // its arguments (strings), in order
  bool editor = false;              // open the level editor (test builds)
  int level = 0;                    // a shown level to jump to (test builds), 0 = the saved one
  int autoplayFirst = 0;            // the bot plays these levels through the UI (0 = off)
  int autoplayLast = 0;
  bool externalTaps = false;  // the bot names its taps for a driver outside to click (test builds)
  bool onSaves = false;       // the bot plays from the saved level on the saved data, uploading (test builds)
  std::string screenshotDir;  // where the bot writes its screenshots (empty = none)
  std::string replay;         // a replay file to play and report on
  bool hasDeepLink = false;   // --deeplink was given (a bare one hands over an empty link)
  std::string deepLink;       // the link the game is launched with
  std::string platformDir;    // the local game platform's folder (empty = <data>/platform)
  bool loggedOut = false;     // the local platform starts with nobody logged in
  bool pressLogin = false;    // a driver presses the loading panel's login button (test builds)
  bool leaveLevel = false;    // the driver also leaves the first level entered (test builds)
  bool tapHome = false;       // the driver also taps the home room now and then (test builds)
  bool followGuide = false;   // a driver plays the tutorial where it points (test builds)
  std::string guideStop;      // ...stopping at this guide id (empty: to the end)
  std::string decorate;       // the driver plays this decorate-screen scene at home (test builds)
  std::string pressHome;      // the driver presses this home button once: rank, friend, achievement

  // Reads the left-over arguments; unknown ones add a line to `warnings`.
  static GameOptions Parse(const std::vector<std::string>& args, std::vector<std::string>* warnings);
  // The summary appended to --help.
  static std::string Usage();
};

}  // namespace meowt
