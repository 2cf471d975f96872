#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "framework/ui/UIBase.h"
#include "widgets/ButtonTouchEffect.h"

namespace meowt {

// The consent dialog: links to the privacy policy and the terms of use (through NativeUtil),
// cancel quits the game and confirm runs the confirm action and closes. Opened by address
// (UIPath::PrivacyDialog) with an optional confirm action (std::function<void()>); the panel
// manager owns it.
class PrivacyDialog : public Framework::UIBase {
public:
  // Takes the confirm action and wires the four buttons.
  void OnShow(const Framework::UIParams& param) override;
  // The confirm button: runs the action, if any, and closes.
  void OnClickConfirm();

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "PrivacyDialog"; }

  engine::Ref<ButtonTouchEffect> m_BtnPrivacy;
  engine::Ref<ButtonTouchEffect> m_BtnTerms;
  engine::Ref<ButtonTouchEffect> m_BtnCancel;
  engine::Ref<ButtonTouchEffect> m_BtnConfirm;
  std::function<void()> ConfirmCallback;
};

}  // namespace meowt
