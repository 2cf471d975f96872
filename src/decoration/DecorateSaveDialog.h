#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "framework/ui/UIBase.h"
#include "widgets/ButtonTouchEffect.h"

namespace meowt {

// Asks whether to keep the decorate screen's pending changes: cancel and save each run the
// action the opener gave (in that order of arguments, std::function<void()> each) once and close
// the dialog. Opened by address (UIPath::DecorateSaveDialog); the panel manager owns it.
class DecorateSaveDialog : public Framework::UIBase {
public:
  // Takes the two actions and wires the buttons.
  void OnShow(const Framework::UIParams& param) override;
  // The cancel press: runs the cancel action once and closes.
  void OnCancelBtn();
  // The save press: runs the save action once and closes.
  void OnSaveBtn();

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "DecorateSaveDialog"; }

  engine::Ref<ButtonTouchEffect> m_BtnCancel;
  engine::Ref<ButtonTouchEffect> m_BtnSave;
  std::function<void()> m_OnCancelCallback;
  std::function<void()> m_OnSaveCallback;

private:
  void Choose(bool save);
  bool m_Chosen = false;
};

}  // namespace meowt
