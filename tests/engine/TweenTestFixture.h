#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "support/EngineTest.h"

namespace meowt::test {

// A graphic that draws nothing, for colour tweens.
class TestGraphic : public engine::Graphic {
public:
  void Populate(engine::DrawContext& /*context*/) override {}
};

// The engine fixture with the tween pool emptied around each test, so that no tween (or
// callback capturing a test's locals) survives into the next one.
class TweenTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::TweenManager::Get().Clear();
  }
  void TearDown() override {
    engine::TweenManager::Get().Clear();
    EngineTest::TearDown();
  }
  engine::TweenManager& tweens() { return engine::TweenManager::Get(); }
  // Appends `what` to the trace, tagged with the frame it happened in (counted from the
  // last RestartTrace).
  std::function<void()> Trace(std::string what) {
    return [this, what] { trace.push_back(what + "@" + std::to_string(engine::Time::FrameCount() - m_FrameBase)); };
  }
  // Empties the trace and counts frames from here (for each case of a table).
  void RestartTrace() {
    trace.clear();
    m_FrameBase = engine::Time::FrameCount();
  }
  std::vector<std::string> trace;
  std::int64_t m_FrameBase = 0;
};

}  // namespace meowt::test
