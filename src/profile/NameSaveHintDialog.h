#pragma once

#include "engine/core/Object.h"
#include "framework/ui/UIBase.h"
#include "widgets/ButtonTouchEffect.h"

namespace meowt {

// Tells the player that the typed name holds blocked words (the text is in the layout); its
// one button closes it. Opened by the name editor (UIPath::NameSaveHintDialog) with no
// arguments; the panel manager owns it.
class NameSaveHintDialog : public Framework::UIBase {
public:
  // The back key presses the close button.
  engine::Button* GetBackButton() const override { return m_BtnClose ? m_BtnClose->GetButton() : nullptr; }
  // Wires the close button.
  void OnShow(const Framework::UIParams& param) override;

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "NameSaveHintDialog"; }

  engine::Ref<ButtonTouchEffect> m_BtnClose;
};

}  // namespace meowt
