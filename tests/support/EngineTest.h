#pragma once

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputQueue.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"

namespace meowt::test {

// A fresh world on a manual clock for each test; Step() runs whole frames, input step included.
class EngineTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Log::SetStderrEnabled(false);
    engine::World::Get().Reset();
    engine::Time::Reset();
    engine::Time::SetClock(&m_Clock);
    engine::MainThreadDispatcher::Clear();
    engine::InputQueue::Clear();
    engine::EventSystem::Reset();
    engine::TweenManager::Get().Clear();
  }
  void TearDown() override {
    engine::TweenManager::Get().Clear();
    engine::EventSystem::Reset();
    engine::World::Get().Reset();
    engine::Time::SetClock(nullptr);
    engine::Time::Reset();
    engine::Log::SetStderrEnabled(true);
  }

  // Advances the clock by `dt` and runs one frame, `frames` times.
  void Step(int frames = 1, double dt = 1.0 / 60.0) {
    for (int i = 0; i < frames; ++i) {
      m_Clock.Advance(dt);
      engine::Time::BeginFrame();
      engine::EventSystem::Process();
      engine::World::Get().Tick();
    }
  }
  // Runs frames of `dt` until `seconds` of clock time have passed.
  void RunFor(double seconds, double dt = 1.0 / 60.0) {
    const int frames = static_cast<int>(seconds / dt + 0.5);
    Step(frames, dt);
  }

  engine::World& world() { return engine::World::Get(); }
  engine::ManualClock m_Clock;
};

}  // namespace meowt::test
