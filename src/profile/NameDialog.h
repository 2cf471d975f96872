#pragma once

#include "engine/core/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "profile/NameEditor.h"
#include "profile/ProfileDialogBase.h"
#include "widgets/ButtonTouchEffect.h"

namespace meowt {

// The name editor: the input starts with the saved name; save runs NameEditor's rule (the
// same name closes, a name with blocked words stays unsaved with the masked text in the input
// and the hint dialog above, any other name is saved and announced, then the dialog closes).
// Characters the text face cannot draw (emoji) are refused as they are typed, and the rule
// line under the input then shows m_RefusedRule, so no name is stored that would show boxes.
// Close leaves without saving. Opened by address (UIPath::NameDialog) with no arguments,
// above the settings dialog; the panel manager owns it.
class NameDialog : public ProfileDialogBase {
public:
  // Wires the buttons, fills the input and starts the close guard.
  void OnShow(const Framework::UIParams& param) override;
  // The save button (above).
  void OnSaveBtn();
  // Closes without saving.
  void OnCloseBtn();
  // Typing brought characters the field refused: the rule line says why.
  void OnRefused();

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "NameDialog"; }

  engine::Ref<engine::InputField> m_InputName;
  engine::Ref<ButtonTouchEffect> m_BtnSave;
  engine::Ref<engine::Label> m_LabelRule;
  std::string m_RefusedRule;
  engine::Color m_RefusedRuleColor = engine::Color::FromHex(0xFF5A5F);

private:
  NameEditor m_Editor;
};

}  // namespace meowt
