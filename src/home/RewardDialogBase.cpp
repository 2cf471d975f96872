/*
 * Gives its dialogs a short lock against closing by accident: OnShow disables the close button and
 * hides the hint, and the routine it starts undoes both after CloseDelay. It also holds the static
 * helpers derived dialogs use to lock their own buttons and open further panels. The panel opener
 * is static, so replacing it affects all of these dialogs at once.
 */
#include "home/RewardDialogBase.h"

#include "engine/assets/FieldBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "framework/log/LogManager.h"
#include "framework/ui/UIManager.h"
#include "framework/util/ExtensionMethodDOTween.h"

namespace meowt {

void RewardDialogBase::BindFields(engine::FieldBinder& b) {
  UIBase::BindFields(b);
  b.Field("m_BtnClose", m_BtnClose);
  b.Field("m_CtnContinue", m_CtnContinue);
}

void RewardDialogBase::SetPanelOpener(PanelOpener opener) { s_PanelOpener = std::move(opener); }

void RewardDialogBase::OpenPanel(const std::string& path, const Framework::UIParams& params) {
  if (s_PanelOpener) {
    s_PanelOpener(path, params);
  } else if (Framework::UIManager* ui = Framework::UIManager::Instance()) {
    ui->ShowUI(path, params);
  } else {
    Framework::LogManager::LogError("奖励弹窗无法打开（没有界面管理器）：" + path);
  }
}

void RewardDialogBase::SetInteractable(ButtonTouchEffect* button, bool interactable) {
  if (button == nullptr) return;
  if (engine::Button* b = button->GetButton()) b->SetInteractable(interactable);
}

void RewardDialogBase::OnShow(const Framework::UIParams& param) {
  UIBase::OnShow(param);
  // Reset on each showing, so a reopened dialog goes through the delay again.
  m_CloseReady = false;
  engine::Ref<RewardDialogBase> self(this);
  if (ButtonTouchEffect* close = m_BtnClose.Get()) {
    SetInteractable(close, false);
    // The listener holds a Ref and looks the dialog up on each press, so a press after its
    // destruction does nothing.
    close->AddListener([self] {
      if (RewardDialogBase* d = self.Get()) d->CloseSelfUI();
    });
  }
  if (m_CtnContinue) m_CtnContinue->SetActive(false);
  StartRoutine(EnableCloseLater());
}

engine::Routine RewardDialogBase::EnableCloseLater() {
  co_await engine::WaitSeconds{CloseDelay};
  // Set even when the prefab has no close button or hint, so IsCloseReady reports the elapsed
  // delay in either case.
  m_CloseReady = true;
  SetInteractable(m_BtnClose.Get(), true);
  if (m_CtnContinue) {
    m_CtnContinue->SetActive(true);
    Framework::ExtensionMethodDOTween::DoScaleLoop(m_CtnContinue.Get());
  }
}

}  // namespace meowt
