/*
 * Binds the card's close button and makes a press close the card.
 */
#include "profile/SignInDialog.h"

#include "engine/assets/FieldBinder.h"

namespace meowt {

void SignInDialog::BindFields(engine::FieldBinder& b) {
  UIBase::BindFields(b);
  b.Field("m_BtnClose", m_BtnClose);
}

void SignInDialog::OnShow(const Framework::UIParams& param) {
  UIBase::OnShow(param);
  const engine::Ref<SignInDialog> self(this);
  if (ButtonTouchEffect* close = m_BtnClose.Get()) {
    // Old handlers go first, so showing the card again does not stack a second close on the
    // button.
    close->RemoveAllListeners();
    close->AddListener(
        [self] {
          if (SignInDialog* d = self.Get()) d->CloseSelfUI();
        },
        true, true, false);
  }
}

}  // namespace meowt
