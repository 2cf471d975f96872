/*
 * Averages the frame rate over windows of at least half a second, counting unscaled time so that a
 * slowed or paused game clock doesn't distort it.
 */
#include "widgets/FpsDisplay.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "framework/data/StatusModule.h"

namespace meowt {

void FpsDisplay::Awake() {
  if (!Framework::StatusModule::IsTestMode()) GetGameObject()->SetActive(false);
}

void FpsDisplay::Update() {
  m_Elapsed += engine::Time::UnscaledDeltaTime();
  ++m_Frames;
  if (m_Elapsed < 0.5) return;
  // 31 frames in 0.5 s read as "FPS 62".
  if (auto* label = GetGameObject()->GetComponent<engine::Label>())
    label->SetText("FPS " + std::to_string(static_cast<int>(std::lround(m_Frames / m_Elapsed))));
  m_Elapsed = 0;
  m_Frames = 0;
}

}  // namespace meowt
