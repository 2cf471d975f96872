#pragma once

namespace meowt {

// Compile-time constants of the puzzle rules and the board.
struct CombatConst {
  // Starting count of each prop.
  static constexpr int DefaultPropCount = 1;
  // Number of main levels; the main-level counter runs to one more.
  static constexpr int MaxLevelCount = 70;
  // The endless loop replays the levels after this one.
  static constexpr int StartLoopLevel = 10;
  // Number of levels in the endless loop.
  static constexpr int LoopLevelCount = 60;
  // The board is shown turned by this many degrees.
  static constexpr int GridRotationAngle = 45;
  // Levels per level group asset.
  static constexpr int LevelSplitNum = 100;
  // Size of one cell in UI units.
  static constexpr int GirdSize = 75;
  // How many cells ahead a cat looks for an obstacle.
  static constexpr int MaxDetectionBlock = 30;
  // A leaving cat slides one cell less than this.
  static constexpr int ClearMoveBlock = 15;
  // Seconds per cell of sliding.
  static constexpr float GridMoveTime = 0.1f;
  // Seconds a combo stays open.
  static constexpr float ComboIntervalTime = 5.0f;
  // The most cats a level may hold (the editor's grid holds 800): a larger level is refused
  // as a whole when it is read, so that its start stays quick.
  static constexpr int MaxLevelCatCount = 1000;
};

}  // namespace meowt
