/*
 * Shows the play time after a win, with no reward step. OnShow stores the level id, plays the win
 * sound and calls RefreshUI, which locks the close button and schedules its release together with
 * the continue hint. OnCloseBtn then closes the dialog and leaves the level.
 */
#include "puzzle_view/CombatSuccessNotDialog.h"

#include <any>

#include "engine/assets/Assets.h"
#include "engine/assets/FieldBinder.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "framework/audio/AudioManager.h"
#include "puzzle/CombatManager.h"
#include "puzzle/core/CombatTool.h"
#include "tables/DataTableManager.h"
#include "tables/TableDecorate.h"
#include "tables/TableLevel.h"

namespace meowt {

void CombatSuccessNotDialog::BindFields(engine::FieldBinder& b) {
  UIBase::BindFields(b);
  b.Field("m_BtnClose", m_BtnClose);
  b.Field("m_LabelTime", m_LabelTime);
  b.Field("m_LabelContinue", m_LabelContinue);
}

void CombatSuccessNotDialog::OnShow(const Framework::UIParams& param) {
  UIBase::OnShow(param);
  // A missing first parameter, or one that is not an int, leaves m_levelId unchanged.
  if (!param.empty())
    if (const int* id = std::any_cast<int>(&param[0])) m_levelId = *id;
  Framework::AudioManager::Instance().PlayAudioEffect("sound_win.ogg");
  RefreshUI();
}

void CombatSuccessNotDialog::RefreshUI() {
  if (engine::Button* close = m_BtnClose.Get()) {
    close->SetInteractable(false);
    // The flag keeps repeated shows from stacking listeners on the same button.
    if (!m_Wired) {
      engine::Ref<CombatSuccessNotDialog> self(this);
      close->GetOnClick().AddListener([self] {
        if (CombatSuccessNotDialog* d = self.Get()) d->OnCloseBtn();
      });
      m_Wired = true;
    }
  }
  // Without a running level the time stays 0 and is still shown.
  float time = 0;
  if (CombatLogicalController* logical = CombatManager::Instance().GetLogical()) time = logical->m_StatisticsController->m_TotalTime;
  if (m_LabelTime) m_LabelTime->SetText("用时：" + CombatTool::FormatTimeChinese(time));
  if (m_LabelContinue) m_LabelContinue->GetGameObject()->SetActive(false);
  engine::Ref<CombatSuccessNotDialog> self(this);
  // The Ref is checked again when the delay ends, since the dialog may be gone by then.
  engine::Tween::DelayedCall(0.5f, [self] {
    CombatSuccessNotDialog* d = self.Get();
    if (d == nullptr) return;
    if (engine::Label* label = d->m_LabelContinue.Get()) {
      label->GetGameObject()->SetActive(true);
      // Grows to 1.08 in 0.6 s and shrinks back in another 0.6 s, so one pulse takes 1.2 s; -1
      // repeats it without end.
      engine::Tween::ScaleTo(label->GetGameObject(), 1.08f, 0.6f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
    }
    if (engine::Button* close = d->m_BtnClose.Get()) close->SetInteractable(true);
  }).SetLink(GetGameObject());
}

void CombatSuccessNotDialog::OnCloseBtn() {
  // Ignores a close request until the delayed call has made the button interactable.
  if (!IsCloseEnabled()) return;
  CloseSelfUI();
  CombatManager::LeaveLevel();
}

}  // namespace meowt
