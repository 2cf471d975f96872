#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "framework/ui/UIBase.h"
#include "widgets/ButtonTouchEffect.h"

namespace meowt {

// The shared behaviour of the reward and promotion dialogs: the close button stays locked and
// the "may close" hint hidden for half a second after opening, then the button closes the
// dialog and the hint pulses. Derived dialogs call OnShow first; the panel manager owns them.
class RewardDialogBase : public Framework::UIBase {
public:
  // The back key presses the close button.
  engine::Button* GetBackButton() const override { return m_BtnClose ? m_BtnClose->GetButton() : nullptr; }
  // Opens a panel by address with parameters (default: UIManager::ShowUI).
  using PanelOpener = std::function<void(const std::string& path, const Framework::UIParams& params)>;
  // Replaces how these dialogs open the reward dialog (null: through UIManager); tests observe it.
  static void SetPanelOpener(PanelOpener opener);

  // Seconds before the close button answers.
  static constexpr float CloseDelay = 0.5f;

  // Locks the close button, hides the hint and starts the delayed unlock.
  void OnShow(const Framework::UIParams& param) override;
  // Whether the close button answers yet.
  bool IsCloseReady() const { return m_CloseReady; }

  void BindFields(engine::FieldBinder& binder) override;

  engine::Ref<ButtonTouchEffect> m_BtnClose;
  engine::Ref<engine::GameObject> m_CtnContinue;

protected:
  // Makes a button answer or not (a missing button is ignored).
  static void SetInteractable(ButtonTouchEffect* button, bool interactable);
  // Opens the panel at `path` through the opener in use.
  static void OpenPanel(const std::string& path, const Framework::UIParams& params);

private:
  engine::Routine EnableCloseLater();
  bool m_CloseReady = false;
  static inline PanelOpener s_PanelOpener;
};

}  // namespace meowt
