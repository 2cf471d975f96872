#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "framework/ui/UIBase.h"
#include "widgets/ButtonTouchEffect.h"

namespace meowt {

// Asks whether to save the avatar chosen in the avatar editor before leaving it: quit runs
// the cancel action, save the save action, and either closes this hint. Opened by address
// (UIPath::HeadSaveHintDialog) with (cancel action, save action), each a
// std::function<void()> (an argument of another type is ignored); the panel manager owns it.
class HeadSaveHintDialog : public Framework::UIBase {
public:
  // Keeps the two actions and wires the buttons.
  void OnShow(const Framework::UIParams& param) override;
  // Runs the cancel action when there is one, then closes the hint.
  void OnCancelBtn();
  // Runs the save action when there is one, then closes the hint.
  void OnSaveBtn();

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "HeadSaveHintDialog"; }

  engine::Ref<ButtonTouchEffect> m_BtnQuit;
  engine::Ref<ButtonTouchEffect> m_BtnSave;
  std::function<void()> m_OnCancelAction;
  std::function<void()> m_OnSaveAction;
};

}  // namespace meowt
