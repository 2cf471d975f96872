#pragma once

namespace meowt {

class ICombatHost;

// Starts the game straight into a level (until the start-up flow exists): the start layout,
// tables, audio, adverts, then the level chosen by the saved progress. Leaving a level (the
// success dialog closed, quit from pause) goes through the host app/ passes in; the home flow's
// host starts the next configured level (EnterNextLevel).
class LevelLauncher {
public:
  // Builds the start scene, gives level play `host` (not owned; it must outlive the run) and
  // (with `enterLevel`) enters the level; with `gmLevel` > 0 (test builds) first jumps to that
  // shown level with the tutorial marked complete. False when the start layout is missing.
  static bool Start(ICombatHost& host, int gmLevel, bool enterLevel = true);
  // Ends the level on screen and enters the configured one (deferred to the next frame, so a
  // dialog's own click handler can call it).
  static void EnterNextLevel();
  // Ends the level on screen and enters the configured one now.
  static void RestartLevelNow();
};

}  // namespace meowt
