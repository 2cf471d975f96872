#pragma once

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "framework/ui/UIBase.h"

namespace meowt {

// The close guard that the settings, name and avatar dialogs share: the plain close button
// takes no click and the "may close" hint stays hidden for half a second after opening; then
// the button answers and the hint pulses. Until then the dialog is left only through its
// other buttons. While another panel is open over the dialog (an editor over the settings
// card) its hint and its close button stay hidden, so the hints and close buttons of stacked
// dialogs never print over each other.
// Derived panels call InitCloseGuard from OnShow; the panel manager owns them.
class ProfileDialogBase : public Framework::UIBase {
public:
  // The back key presses the close button.
  engine::Button* GetBackButton() const override { return m_BtnClose.Get(); }
  // Seconds before the close button answers.
  static constexpr float CloseDelay = 0.5f;

  // Whether the close button answers yet.
  bool IsCloseReady() const { return m_CloseReady; }

  void BindFields(engine::FieldBinder& binder) override;

  engine::Ref<engine::Button> m_BtnClose;
  engine::Ref<engine::GameObject> m_Continue;

protected:
  void OnUpdate() override;
  // Locks the close button, wires it to `onClose` (replacing an earlier wiring), hides the
  // hint and starts the delayed unlock.
  void InitCloseGuard(std::function<void()> onClose);
  // Opens the panel at `path` through the panel manager; false when none opens.
  static bool OpenPanel(const char* path, const Framework::UIParams& params = {});

private:
  engine::Routine EnableCloseLater();
  // Whether this dialog is the panel opened last (nothing lies over it).
  bool IsTopPanel() const;
  bool m_CloseReady = false;
};

}  // namespace meowt
