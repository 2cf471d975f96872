/*
 * Shows an offer with two buttons: one closes the dialog, the other runs an action that the opener
 * hands over as the first UI parameter. OnShow has to come first, since it both stores that action
 * and wires the buttons.
 */
#include "puzzle_view/CombatAdPropDialog.h"

#include "engine/assets/FieldBinder.h"

namespace meowt {

void CombatAdPropDialog::BindFields(engine::FieldBinder& b) {
  UIBase::BindFields(b);
  b.Field("m_BtnContinue", m_BtnContinue);
  b.Field("m_BtnAd", m_BtnAd);
}

void CombatAdPropDialog::OnShow(const Framework::UIParams& param) {
  UIBase::OnShow(param);
  // The parameter must hold exactly a std::function<void()>: for any other type, even a bare
  // lambda, the cast gives null and m_OnAdClickCallBack stays as it was.
  if (!param.empty())
    if (const auto* action = std::any_cast<std::function<void()>>(&param[0])) m_OnAdClickCallBack = *action;
  engine::Ref<CombatAdPropDialog> self(this);
  if (ButtonTouchEffect* b = m_BtnContinue.Get())
    b->AddListener(
        [self] {
          if (CombatAdPropDialog* d = self.Get()) d->OnContinueBtn();
        },
        true, true, false);
  if (ButtonTouchEffect* b = m_BtnAd.Get())
    b->AddListener(
        [self] {
          if (CombatAdPropDialog* d = self.Get()) d->OnAdBtn();
        },
        true, true, false);
}

void CombatAdPropDialog::OnContinueBtn() { CloseSelfUI(); }

void CombatAdPropDialog::OnAdBtn() {
  if (m_OnAdClickCallBack) {
    std::function<void()> action = m_OnAdClickCallBack;  // the action may close this dialog
    action();
  }
}

}  // namespace meowt
