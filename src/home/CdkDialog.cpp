#include "home/CdkDialog.h"

#include <any>

#include "engine/assets/FieldBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "framework/ui/UIManager.h"
#include "framework/util/ExtensionMethodDOTween.h"
#include "home/ItemDataModule.h"
#include "platform/cdk/CdkManager.h"

namespace meowt {

namespace {

void Toast(const std::string& text) {
  if (Framework::UIManager* ui = Framework::UIManager::Instance()) ui->ShowMessage(text);
}

}  // namespace

void CdkDialog::BindFields(engine::FieldBinder& b) {
  UIBase::BindFields(b);
  b.Field("m_BtnClose", m_BtnClose);
  b.Field("m_InputCdk", m_InputCdk);
  b.Field("m_BtnClick", m_BtnClick);
  b.Field("m_Continue", m_Continue);
}

void CdkDialog::OnShow(const Framework::UIParams& param) {
  UIBase::OnShow(param);
  if (!param.empty()) {
    if (const std::string* code = std::any_cast<std::string>(&param[0])) cdkCode = *code;
  }
  engine::Ref<CdkDialog> self(this);
  if (ButtonTouchEffect* close = m_BtnClose.Get()) {
    if (engine::Button* button = close->GetButton()) button->SetInteractable(false);
    close->AddListener([self] {
      if (CdkDialog* d = self.Get()) d->CloseSelfUI();
    });
  }
  if (m_Continue) m_Continue->SetActive(false);
  if (ButtonTouchEffect* click = m_BtnClick.Get()) {
    click->AddListener(
        [self] {
          if (CdkDialog* d = self.Get()) d->OnClickBtn();
        },
        true, true, false);
  }
  StartRoutine(EnableCloseLater());
  if (!cdkCode.empty()) {
    if (m_InputCdk) m_InputCdk->SetTextWithoutNotify(cdkCode);
    // The redeem button stays usable: the player may correct a code from a link.
    Submit(cdkCode);
  }
}

engine::Routine CdkDialog::EnableCloseLater() {
  co_await engine::WaitSeconds{0.5f};
  if (ButtonTouchEffect* close = m_BtnClose.Get()) {
    if (engine::Button* button = close->GetButton()) button->SetInteractable(true);
  }
  if (m_Continue) {
    m_Continue->SetActive(true);
    Framework::ExtensionMethodDOTween::DoScaleLoop(m_Continue.Get());
  }
}

void CdkDialog::OnClickBtn() {
  const std::string text = m_InputCdk ? m_InputCdk->GetText() : std::string();
  if (text.empty()) {
    Toast(EmptyCodeText);
    return;
  }
  // Locked before the submit: a failure that arrives inside it unlocks the button again.
  SetClickInteractable(false);
  Submit(text);
}

void CdkDialog::Submit(const std::string& code) {
  engine::Ref<CdkDialog> self(this);
  // The outcomes do not depend on the dialog: a code the service has spent is granted even
  // when the player closed the dialog meanwhile.
  CdkManager::Instance().SubmitCdk(
      code,
      [self](const std::string& answer) {
        const bool granted = ItemDataModule::GrantAnswer(answer);
        if (CdkDialog* d = self.Get()) d->OnSuccess(granted);
      },
      [self](const std::string&, CdkManager::Failure why) {
        if (CdkDialog* d = self.Get()) d->OnFail();
        Toast(why == CdkManager::Failure::Refused ? WrongCodeText : UnreachableText);
      });
}

void CdkDialog::SetClickInteractable(bool interactable) {
  if (ButtonTouchEffect* click = m_BtnClick.Get()) {
    if (engine::Button* button = click->GetButton()) button->SetInteractable(interactable);
  }
}

void CdkDialog::OnSuccess(bool granted) {
  SetClickInteractable(true);
  // A code that granted nothing keeps the dialog open (ItemDataModule says so in a toast).
  if (granted) CloseSelfUI();
}

void CdkDialog::OnFail() { SetClickInteractable(true); }

}  // namespace meowt
