/*
 * Holds the atlas's two loading and opening helpers and the opening sequence its dialogs share.
 * OnShow locks the close button, reads the id, lets the derived dialog fill itself and starts the
 * timer that unlocks closing. OpenAtlasPanel packs the id as a std::string, which is the type
 * OnShow looks for.
 */
#include "decoration/atlas/AtlasDialogBase.h"

#include <any>

#include "engine/assets/FieldBinder.h"
#include "engine/core/GameObject.h"
#include "framework/asset/AddressableManager.h"
#include "framework/log/LogManager.h"
#include "framework/ui/UIManager.h"
#include "framework/util/ExtensionMethodDOTween.h"

namespace meowt {

std::shared_ptr<engine::Sprite> LoadAtlasSprite(const std::string& address) {
  if (address.empty()) return nullptr;
  return Framework::AddressableManager::Instance().LoadResource<engine::Sprite>(address);
}

void OpenAtlasPanel(const char* path, const std::string& arg) {
  Framework::UIManager* ui = Framework::UIManager::Instance();
  if (ui == nullptr) {
    Framework::LogManager::LogError(std::string("图鉴无法打开界面（没有界面管理器）：") + path);
    return;
  }
  ui->ShowUI(path, Framework::UIParams{std::any(arg)});
}

void AtlasDialogBase::BindFields(engine::FieldBinder& b) {
  UIBase::BindFields(b);
  b.Field("m_BtnMaskClose", m_BtnMaskClose);
  b.Field("m_LabelName", m_LabelName);
  b.Field("m_ImgIcon", m_ImgIcon);
  b.Field("m_LabelDesc", m_LabelDesc);
  b.Field("m_CtnContinue", m_CtnContinue);
}

void AtlasDialogBase::OnShow(const Framework::UIParams& param) {
  UIBase::OnShow(param);
  // Reset on each showing, so a dialog shown again waits out the delay anew.
  m_CloseReady = false;
  if (engine::Button* mask = m_BtnMaskClose.Get()) {
    mask->SetInteractable(false);
    const engine::Ref<AtlasDialogBase> self(this);
    mask->GetOnClick().AddListener([self] {
      // The flag is tested as well as the button's own lock, so a click that arrives early closes
      // nothing.
      if (AtlasDialogBase* dialog = self.Get(); dialog != nullptr && dialog->m_CloseReady) dialog->CloseSelfUI();
    });
  }
  if (m_CtnContinue) m_CtnContinue->SetActive(false);
  std::string id;
  if (!param.empty()) {
    // The pointer form of any_cast gives null for another type instead of throwing, so a const
    // char* argument leaves the id empty.
    if (const std::string* text = std::any_cast<std::string>(&param[0])) id = *text;
  }
  Fill(id);
  StartRoutine(EnableCloseLater());
}

void AtlasDialogBase::ShowInfo(const std::string& name, const std::shared_ptr<engine::Sprite>& icon, const std::string& desc) {
  if (m_LabelName) m_LabelName->SetText(name);
  if (m_LabelDesc) m_LabelDesc->SetText(desc);
  if (engine::Image* image = m_ImgIcon.Get()) {
    image->SetSprite(icon);
    image->GetGameObject()->SetActive(icon != nullptr);
  }
}

engine::Routine AtlasDialogBase::EnableCloseLater() {
  co_await engine::WaitSeconds{CloseDelay};
  // Set before the button is enabled, so the first click it accepts already closes the dialog.
  m_CloseReady = true;
  if (engine::Button* mask = m_BtnMaskClose.Get()) mask->SetInteractable(true);
  if (m_CtnContinue) {
    m_CtnContinue->SetActive(true);
    Framework::ExtensionMethodDOTween::DoScaleLoop(m_CtnContinue.Get());
  }
}

}  // namespace meowt
