/*
 * Shows one achievement's name and closes itself: OnShow sets the timer, and OnUpdate runs it down
 * frame by frame.
 */
#include "platform/overlay/LocalAchievementToast.h"

#include <any>

#include "engine/assets/FieldBinder.h"
#include "engine/core/Time.h"

namespace meowt {

void LocalAchievementToast::BindFields(engine::FieldBinder& b) {
  UIBase::BindFields(b);
  b.Field("m_LabelName", m_LabelName);
}

void LocalAchievementToast::OnShow(const Framework::UIParams& param) {
  UIBase::OnShow(param);
  m_Left = kSeconds;
  m_Closing = false;
  if (param.empty()) return;
  if (const auto* row = std::any_cast<sdk::TapAchievementRow>(&param[0]))
    if (engine::Label* name = m_LabelName.Get()) name->SetText(row->name.empty() ? row->result.achievementId : row->name);
}

void LocalAchievementToast::OnUpdate() {
  // Keeps CloseSelfUI to one call per showing if updates still arrive after it; OnShow clears the
  // flag.
  if (m_Closing) return;
  m_Left -= engine::Time::UnscaledDeltaTime();
  if (m_Left > 0) return;
  m_Closing = true;
  CloseSelfUI();
}

}  // namespace meowt
