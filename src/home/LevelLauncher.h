#pragma once

namespace meowt {

// Starts the game straight into a level (until the start-up flow exists): the start layout,
// tables, audio, adverts, then the level chosen by the saved progress. Leaving a level (the
// success dialog closed, quit from pause) starts the next configured level.
class LevelLauncher {
public:
  // Builds the start scene and (with `enterLevel`) enters the level; with `gmLevel` > 0 (test
  // builds) first jumps to that shown level with the tutorial marked complete. False when the
  // start layout is missing.
  static bool Start(int gmLevel, bool enterLevel = true);
  // Ends the level on screen and enters the configured one (deferred to the next frame, so a
  // dialog's own click handler can call it).
  static void EnterNextLevel();
  // Ends the level on screen and enters the configured one now.
  static void RestartLevelNow();
};

}  // namespace meowt
