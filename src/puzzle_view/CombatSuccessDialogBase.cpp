/*
 * Runs the common course of a success dialog: OnShow takes the level id, plays the sound and calls
 * RefreshUI, which locks the close button, fills in time and reward, and unlocks the button half a
 * second later. Derived dialogs hook in through the virtual RefreshReward and OnCloseBtn.
 */
#include "puzzle_view/CombatSuccessDialogBase.h"

#include <any>

#include "engine/assets/FieldBinder.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "framework/audio/AudioManager.h"
#include "framework/util/ExtensionMethodDOTween.h"
#include "puzzle/AudioConst.h"
#include "puzzle/CombatManager.h"
#include "puzzle/core/CombatTool.h"

namespace meowt {

void CombatSuccessDialogBase::BindFields(engine::FieldBinder& b) {
  UIBase::BindFields(b);
  b.Field("m_BtnClose", m_BtnClose);
  b.Field("m_LabelTime", m_LabelTime);
  b.Field("m_LabelContinue", m_LabelContinue);
}

void CombatSuccessDialogBase::OnShow(const Framework::UIParams& param) {
  UIBase::OnShow(param);
  // The pointer form of any_cast gives null for another type instead of throwing, and m_levelId
  // then keeps its value. It must be set before RefreshUI, because RefreshReward may read it.
  if (!param.empty())
    if (const int* id = std::any_cast<int>(&param[0])) m_levelId = *id;
  Framework::AudioManager::Instance().PlayAudioEffect(AudioConst::sound_win);
  RefreshUI();
}

void CombatSuccessDialogBase::RefreshUI() {
  if (engine::Button* close = m_BtnClose.Get()) {
    close->SetInteractable(false);
    // RefreshUI runs on each show, but the listener may be added only once, or one press would
    // close several times.
    if (!m_Wired) {
      engine::Ref<CombatSuccessDialogBase> self(this);
      close->GetOnClick().AddListener([self] {
        if (CombatSuccessDialogBase* d = self.Get()) d->OnCloseBtn();
      });
      m_Wired = true;
    }
  }
  float time = 0;
  if (CombatLogicalController* logical = CombatManager::Instance().GetLogical()) time = logical->m_StatisticsController->m_TotalTime;
  if (m_LabelTime) m_LabelTime->SetText(CombatTool::FormatTimeChinese(time));
  RefreshReward();
  if (m_LabelContinue) m_LabelContinue->GetGameObject()->SetActive(false);
  engine::Ref<CombatSuccessDialogBase> self(this);
  engine::Tween::DelayedCall(0.5f, [self] {
    CombatSuccessDialogBase* d = self.Get();
    if (d == nullptr) return;
    if (engine::Label* label = d->m_LabelContinue.Get()) {
      label->GetGameObject()->SetActive(true);
      Framework::ExtensionMethodDOTween::DoScaleLoop(label->GetGameObject());
    }
    if (engine::Button* close = d->m_BtnClose.Get()) close->SetInteractable(true);
  }).SetLink(GetGameObject());
}

// The check also covers calls that do not come from the button itself, such as one made during the
// first half second.
void CombatSuccessDialogBase::OnCloseBtn() {
  if (!IsCloseEnabled()) return;
  CloseSelfUI();
  CombatManager::LeaveLevel();
}

}  // namespace meowt
