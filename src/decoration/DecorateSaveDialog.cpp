/*
 * Runs one of two opener-supplied actions and then closes the dialog. OnShow resets the state,
 * takes the actions from the parameters and wires the buttons; both presses meet in Choose, which
 * lets one choice through per opening.
 */
#include "decoration/DecorateSaveDialog.h"

#include <any>

#include "engine/assets/FieldBinder.h"

namespace meowt {

void DecorateSaveDialog::BindFields(engine::FieldBinder& b) {
  UIBase::BindFields(b);
  b.Field("m_BtnCancel", m_BtnCancel);
  b.Field("m_BtnSave", m_BtnSave);
}

void DecorateSaveDialog::OnShow(const Framework::UIParams& param) {
  UIBase::OnShow(param);
  m_OnCancelCallback = nullptr;
  m_OnSaveCallback = nullptr;
  m_Chosen = false;
  // The cast matches the exact type: an argument stored as a bare lambda is not a
  // std::function<void()>, so its callback stays empty and the button merely closes the dialog.
  if (param.size() > 0)
    if (const auto* action = std::any_cast<std::function<void()>>(&param[0])) m_OnCancelCallback = *action;
  if (param.size() > 1)
    if (const auto* action = std::any_cast<std::function<void()>>(&param[1])) m_OnSaveCallback = *action;
  engine::Ref<DecorateSaveDialog> self(this);
  if (ButtonTouchEffect* b = m_BtnCancel.Get()) {
    b->RemoveAllListeners();
    b->AddListener(
        [self] {
          if (DecorateSaveDialog* d = self.Get()) d->OnCancelBtn();
        },
        true, true, false);
  }
  if (ButtonTouchEffect* b = m_BtnSave.Get()) {
    b->RemoveAllListeners();
    b->AddListener(
        [self] {
          if (DecorateSaveDialog* d = self.Get()) d->OnSaveBtn();
        },
        true, true, false);
  }
}

void DecorateSaveDialog::OnCancelBtn() { Choose(false); }

void DecorateSaveDialog::OnSaveBtn() { Choose(true); }

void DecorateSaveDialog::Choose(bool save) {
  // One choice per opening: a second press while the dialog closes runs nothing.
  if (m_Chosen) return;
  m_Chosen = true;
  // The chosen action moves to a local and both members are emptied before it runs, so the dialog
  // keeps hold of neither callback afterwards.
  std::function<void()> action = save ? std::move(m_OnSaveCallback) : std::move(m_OnCancelCallback);
  m_OnCancelCallback = nullptr;
  m_OnSaveCallback = nullptr;
  if (action) action();
  CloseSelfUI();
}

}  // namespace meowt
