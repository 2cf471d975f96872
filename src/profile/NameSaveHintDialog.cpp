/*
 * Binds the layout's one button and makes a press close the panel.
 */
#include "profile/NameSaveHintDialog.h"

#include "engine/assets/FieldBinder.h"

namespace meowt {

void NameSaveHintDialog::BindFields(engine::FieldBinder& b) {
  UIBase::BindFields(b);
  b.Field("m_BtnClose", m_BtnClose);
}

void NameSaveHintDialog::OnShow(const Framework::UIParams& param) {
  UIBase::OnShow(param);
  const engine::Ref<NameSaveHintDialog> self(this);
  if (ButtonTouchEffect* close = m_BtnClose.Get()) {
    // Clearing first leaves one handler however often the panel is shown; a second one would ask
    // for the close twice.
    close->RemoveAllListeners();
    close->AddListener(
        [self] {
          if (NameSaveHintDialog* d = self.Get()) d->CloseSelfUI();
        },
        true, true, false);
  }
}

}  // namespace meowt
