#pragma once

#include "engine/core/Object.h"
#include "framework/ui/UIBase.h"
#include "widgets/ButtonTouchEffect.h"

namespace meowt {

// The daily sign-in card: for now only its layout and a close button (nothing in the game
// opens it yet). Address UIPath::SignInDialog; the panel manager owns it.
class SignInDialog : public Framework::UIBase {
public:
  // The back key presses the close button.
  engine::Button* GetBackButton() const override { return m_BtnClose ? m_BtnClose->GetButton() : nullptr; }
  // Wires the close button.
  void OnShow(const Framework::UIParams& param) override;

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "SignInDialog"; }

  engine::Ref<ButtonTouchEffect> m_BtnClose;
};

}  // namespace meowt
