#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/InputField.h"
#include "framework/ui/UIBase.h"
#include "widgets/ButtonTouchEffect.h"

namespace meowt {

// The gift-code dialog: the player types a code (or a deep link brings one, which is sent at
// once) and redeems it through CdkManager; a granted answer goes to ItemDataModule and closes
// the dialog, a refused code shows "兑换码错误!" and a service that gave no answer says so.
// An answer that arrives after the player closed the dialog is still granted (the code is
// spent at the service by then). Opened by address (UIPath::CdkDialog) with no
// argument or with the code as its one argument; the panel manager owns it.
class CdkDialog : public Framework::UIBase {
public:
  // The toasts of the dialog.
  static constexpr const char* EmptyCodeText = "兑换码为空!";
  static constexpr const char* WrongCodeText = "兑换码错误!";
  static constexpr const char* UnreachableText = "兑换服务暂时无法连接，请稍后再试";

  // Takes the code argument, wires the buttons, starts the close button's 0.5 s guard and
  // submits a given code at once.
  void OnShow(const Framework::UIParams& param) override;
  // The redeem button: toasts an empty input, else submits it and locks the button until the
  // outcome arrives.
  void OnClickBtn();

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "CdkDialog"; }
  // Escape and the back key press the close button, as a tap would.
  engine::Button* GetBackButton() const override { return m_BtnClose ? m_BtnClose->GetButton() : nullptr; }

  engine::Ref<ButtonTouchEffect> m_BtnClose;
  engine::Ref<engine::InputField> m_InputCdk;
  engine::Ref<ButtonTouchEffect> m_BtnClick;
  engine::Ref<engine::GameObject> m_Continue;
  // The code given at opening ("" for none).
  std::string cdkCode;

private:
  void Submit(const std::string& code);
  void SetClickInteractable(bool interactable);
  void OnSuccess(bool granted);
  void OnFail();
  engine::Routine EnableCloseLater();
};

}  // namespace meowt
