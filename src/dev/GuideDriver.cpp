#include "dev/GuideDriver.h"

#include "dev/GuideProbe.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "home/GuideDataModule.h"
#include "home/GuideManager.h"

namespace meowt {

namespace {
// How long each step stays on screen before the driver taps (a look can be taken).
constexpr float kDwell = 1.0f;
}  // namespace

void GuideDriver::Update() {
  if (GuideDataModule::GuideComplete()) return;
  const std::string id = GuideDataModule::GuideIndex();
  if (!m_StopId.empty() && id == m_StopId) return;
  if (id != m_LastId) {
    m_LastId = id;
    m_Clock = 0;
  }
  m_Clock += engine::Time::DeltaTime();
  if (m_Clock < kDwell) return;
  if (GuideManager::Instance().GetGuideDialog() == nullptr) return;
  const GuideTap tap = NextGuideTap();
  switch (tap.mode) {
    case GuideTap::Mode::Cats:
      // Free play of the first level: tap every cat still on the board now and then.
      m_Clock = kDwell - 0.5f;
      for (const engine::Vec2& point : tap.points) engine::ScriptedInput::TapAt(point);
      return;
    case GuideTap::Mode::Success:
      engine::ScriptedInput::TapAt(tap.points.front());
      m_Clock = 0;
      return;
    case GuideTap::Mode::Animation:
    case GuideTap::Mode::Text:
    case GuideTap::Mode::Target: engine::ScriptedInput::TapAt(tap.points.front()); break;
    case GuideTap::Mode::None:
    case GuideTap::Mode::Wait: return;
  }
  engine::Log::Info("GuideDriver: tapped at guide id " + id);
  m_Clock = 0;
}

}  // namespace meowt
