#include "profile/ProfileDialogBase.h"

#include "engine/assets/FieldBinder.h"
#include "framework/ui/UIManager.h"
#include "framework/util/ExtensionMethodDOTween.h"

namespace meowt {

void ProfileDialogBase::BindFields(engine::FieldBinder& b) {
  UIBase::BindFields(b);
  b.Field("m_BtnClose", m_BtnClose);
  b.Field("m_Continue", m_Continue);
}

void ProfileDialogBase::InitCloseGuard(std::function<void()> onClose) {
  m_CloseReady = false;
  if (engine::Button* close = m_BtnClose.Get()) {
    close->SetInteractable(false);
    close->GetOnClick().RemoveAllListeners();
    close->GetOnClick().AddListener(std::move(onClose));
  }
  if (engine::GameObject* hint = m_Continue.Get()) hint->SetActive(false);
  StartRoutine(EnableCloseLater());
}

engine::Routine ProfileDialogBase::EnableCloseLater() {
  co_await engine::WaitSeconds{CloseDelay};
  m_CloseReady = true;
  if (engine::Button* close = m_BtnClose.Get()) close->SetInteractable(true);
  if (engine::GameObject* hint = m_Continue.Get()) {
    hint->SetActive(IsTopPanel());
    Framework::ExtensionMethodDOTween::DoScaleLoop(hint);
  }
}

void ProfileDialogBase::OnUpdate() {
  const bool top = IsTopPanel();
  // A covered dialog's close button hides too: the editors sit over the settings card, and
  // two red close buttons would stack at their corners.
  if (engine::Button* close = m_BtnClose.Get(); close != nullptr && close->GetGameObject()->IsActiveSelf() != top)
    close->GetGameObject()->SetActive(top);
  if (!m_CloseReady) return;
  engine::GameObject* hint = m_Continue.Get();
  if (hint == nullptr) return;
  if (hint->IsActiveSelf() != top) hint->SetActive(top);
}

bool ProfileDialogBase::IsTopPanel() const {
  const Framework::UIManager* ui = Framework::UIManager::Instance();
  if (ui == nullptr) return true;
  // The manager lists the newest panel first; one opened later on this layer or above covers us.
  for (const std::string& path : ui->GetOpenPanels()) {
    if (path == PanelPath) return true;
    const Framework::UIBase* later = ui->GetUI(path);
    if (later != nullptr && later->UiType >= UiType) return false;
  }
  return true;
}

bool ProfileDialogBase::OpenPanel(const char* path, const Framework::UIParams& params) {
  Framework::UIManager* ui = Framework::UIManager::Instance();
  return ui != nullptr && ui->ShowUI(path, params) != nullptr;
}

}  // namespace meowt
