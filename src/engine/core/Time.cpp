/*
 * Holds the frame timing in one static state that BeginFrame advances and the getters read. The
 * totals add up capped steps, whereas RealtimeSinceStartup asks the clock directly, so the two
 * part after a long stall.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Clock.h"

namespace engine {
namespace {

struct TimeState {
  ManualClock defaultClock;
  // Points into this same object, so a copied TimeState would still refer to the original's clock.
  IClock* clock = &defaultClock;
  double startReading = 0;
  double lastReading = 0;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  double time = 0;
  double unscaledTime = 0;
  float timeScale = 1;
  std::int64_t frameCount = 0;
};

TimeState& State() {
  static TimeState state;
  return state;
}

}  // namespace

float Time::DeltaTime() { return State().deltaTime; }
float Time::UnscaledDeltaTime() { return State().unscaledDeltaTime; }
double Time::GetTime() { return State().time; }
double Time::UnscaledTime() { return State().unscaledTime; }
double Time::RealtimeSinceStartup() { return State().clock->Now() - State().startReading; }
float Time::TimeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) { State().timeScale = std::max(0.0f, scale); }
std::int64_t Time::FrameCount() { return State().frameCount; }

void Time::SetClock(IClock* clock) {
  TimeState& s = State();
  s.clock = clock != nullptr ? clock : &s.defaultClock;
  // Keeps real time continuous: with 5 seconds elapsed and a new clock reading 100, the start
  // becomes 95.
  s.startReading = s.clock->Now() - s.unscaledTime;
  s.lastReading = s.clock->Now();
}

void Time::BeginFrame() {
  TimeState& s = State();
  const double now = s.clock->Now();
  double step = now - s.lastReading;
  s.lastReading = now;
  // A clock that steps back counts as 0 and a stall of 2 seconds as a third of one; the rest is
  // dropped, since lastReading already holds the true reading.
  step = std::clamp(step, 0.0, static_cast<double>(MaximumDeltaTime()));
  s.unscaledDeltaTime = static_cast<float>(step);
  s.deltaTime = static_cast<float>(step * s.timeScale);
  s.unscaledTime += step;
  s.time += step * s.timeScale;
  ++s.frameCount;
}

void Time::Reset() {
  TimeState& s = State();
  s.defaultClock = ManualClock();
  s.clock = &s.defaultClock;
  s.startReading = s.lastReading = 0;
  s.deltaTime = s.unscaledDeltaTime = 0;
  s.time = s.unscaledTime = 0;
  s.timeScale = 1;
  s.frameCount = 0;
}

}  // namespace engine
