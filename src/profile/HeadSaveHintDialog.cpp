/*
 * Presents a two-button question whose outcomes the opener supplies as callbacks. OnShow unpacks
 * them from the untyped parameters; each button runs its callback, if set, and then closes the
 * panel.
 */
#include "profile/HeadSaveHintDialog.h"

#include <any>

#include "engine/assets/FieldBinder.h"

namespace meowt {

namespace {

std::function<void()> ActionAt(const Framework::UIParams& param, std::size_t index) {
  if (index >= param.size()) return nullptr;
  // The pointer form of any_cast yields null on a type mismatch instead of throwing. The match is
  // exact: a bare lambda stored in the parameter is not found, so openers must wrap it in a
  // std::function.
  const auto* action = std::any_cast<std::function<void()>>(&param[index]);
  return action != nullptr ? *action : nullptr;
}

}  // namespace

void HeadSaveHintDialog::BindFields(engine::FieldBinder& b) {
  UIBase::BindFields(b);
  b.Field("m_BtnQuit", m_BtnQuit);
  b.Field("m_BtnSave", m_BtnSave);
}

void HeadSaveHintDialog::OnShow(const Framework::UIParams& param) {
  UIBase::OnShow(param);
  // Position decides the role; with only one argument, the save button just closes the hint.
  m_OnCancelAction = ActionAt(param, 0);
  m_OnSaveAction = ActionAt(param, 1);
  const engine::Ref<HeadSaveHintDialog> self(this);
  if (ButtonTouchEffect* quit = m_BtnQuit.Get()) {
    quit->RemoveAllListeners();
    quit->AddListener(
        [self] {
          if (HeadSaveHintDialog* d = self.Get()) d->OnCancelBtn();
        },
        true, true, false);
  }
  if (ButtonTouchEffect* save = m_BtnSave.Get()) {
    save->RemoveAllListeners();
    save->AddListener(
        [self] {
          if (HeadSaveHintDialog* d = self.Get()) d->OnSaveBtn();
        },
        true, true, false);
  }
}

void HeadSaveHintDialog::OnCancelBtn() {
  // Copies: the action may close panels, this one included.
  if (auto action = m_OnCancelAction) action();
  CloseSelfUI();
}

void HeadSaveHintDialog::OnSaveBtn() {
  if (auto action = m_OnSaveAction) action();
  CloseSelfUI();
}

}  // namespace meowt
