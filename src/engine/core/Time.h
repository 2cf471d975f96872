#pragma once

#include <cstdint>

namespace engine {

class IClock;

// Frame timing, read by game code; written once per frame by the frame loop (BeginFrame).
// Game time is scaled by the time scale and each frame's step is capped at
// MaximumDeltaTime() so that a long stall does not fling animations forward.
class Time {
public:
  // Scaled seconds since the previous frame.
  static float DeltaTime();
  // Unscaled seconds since the previous frame (capped like DeltaTime).
  static float UnscaledDeltaTime();
  // Scaled seconds since start-up, advanced frame by frame.
  static double GetTime();
  // Unscaled seconds since start-up, advanced frame by frame.
  static double UnscaledTime();
  // Seconds since start-up read from the clock now (moves within a frame on a real clock).
  static double RealtimeSinceStartup();
  // The factor applied to game time (0 freezes scaled time).
  static float TimeScale();
  static void SetTimeScale(float scale);
  // Frames begun since start-up.
  static std::int64_t FrameCount();
  // The cap on one frame's step.
  static float MaximumDeltaTime() { return 1.0f / 3.0f; }

  // Uses `clock` for every later reading (not owned; it must outlive its use).
  static void SetClock(IClock* clock);
  // Starts a frame: reads the clock and updates the deltas and totals.
  static void BeginFrame();
  // Back to frame 0 on a fresh manual clock owned by Time (tests).
  static void Reset();
};

}  // namespace engine
