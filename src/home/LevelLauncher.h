#pragma once

#include <string>

namespace meowt {

class ICombatHost;

// What app/ passes to the launcher: the game around level play, the configuration's
// identifiers, and where to start.
struct LevelLaunchOptions {
  // The host level play calls (not owned; it must outlive the run). Required.
  ICombatHost* host = nullptr;
  // The game's id and key on the ad-mediation service.
  std::string adAppId;
  std::string adAppKey;
  // A shown level to jump to first, tutorial marked complete (test builds; 0: the saved one).
  int gmLevel = 0;
  // Whether to enter the level now (a replay enters its own later).
  bool enterLevel = true;
};

// Starts the game straight into a level for the test-build shortcuts (--level, the bot, a
// replay), bypassing the start-up flow: the start layout,
// tables, audio, adverts, then the level chosen by the saved progress. Leaving a level (the
// success dialog closed, quit from pause) goes through the host app/ passes in; the home flow's
// host starts the next configured level (EnterNextLevel).
class LevelLauncher {
public:
  // Builds the start scene, starts the services with the options' identifiers, gives level play
  // the options' host and (with enterLevel) enters the level; with gmLevel > 0 (test builds)
  // first jumps to that shown level with the tutorial marked complete. False when the start
  // layout is missing or no host is given.
  static bool Start(const LevelLaunchOptions& options);
  // Ends the level on screen and enters the configured one (deferred to the next frame, so a
  // dialog's own click handler can call it).
  static void EnterNextLevel();
  // Ends the level on screen and enters the configured one now.
  static void RestartLevelNow();
};

}  // namespace meowt
