/*
 * Shows the consent choices and hands a confirmation back to the opener through the action passed
 * to OnShow, which OnClickConfirm runs at most once.
 */
#include "home/PrivacyDialog.h"

#include <any>

#include "engine/assets/FieldBinder.h"
#include "platform/share/NativeUtil.h"

namespace meowt {

void PrivacyDialog::BindFields(engine::FieldBinder& b) {
  UIBase::BindFields(b);
  b.Field("m_BtnPrivacy", m_BtnPrivacy);
  b.Field("m_BtnTerms", m_BtnTerms);
  b.Field("m_BtnCancel", m_BtnCancel);
  b.Field("m_BtnConfirm", m_BtnConfirm);
}

void PrivacyDialog::OnShow(const Framework::UIParams& param) {
  UIBase::OnShow(param);
  // Cleared first so that an opening without an action cannot run the one from an earlier opening.
  ConfirmCallback = nullptr;
  if (!param.empty()) {
    // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
    // parameter counts as no action.
    if (const auto* action = std::any_cast<std::function<void()>>(&param[0])) ConfirmCallback = *action;
  }
  if (ButtonTouchEffect* b = m_BtnPrivacy.Get()) b->AddListener([] { NativeUtil::PrivacyPolicy(); });
  if (ButtonTouchEffect* b = m_BtnTerms.Get()) b->AddListener([] { NativeUtil::TermsOfUse(); });
  if (ButtonTouchEffect* b = m_BtnCancel.Get()) b->AddListener([] { NativeUtil::ApplicationExit(); });
  engine::Ref<PrivacyDialog> self(this);
  if (ButtonTouchEffect* b = m_BtnConfirm.Get()) {
    b->AddListener([self] {
      if (PrivacyDialog* d = self.Get()) d->OnClickConfirm();
    });
  }
}

void PrivacyDialog::OnClickConfirm() {
  // Taken first: the action may open another panel or close this one.
  std::function<void()> action = std::move(ConfirmCallback);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly.
  ConfirmCallback = nullptr;
  if (action) action();
  CloseSelfUI();
}

}  // namespace meowt
