#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "framework/ui/UIBase.h"
#include "widgets/ButtonTouchEffect.h"

namespace meowt {

// The test-build decoration panel, opened from the level GM panel: shows what is owned, worn
// and marked new, grants any decoration by its id and clears every mark, so the decoration
// screens can be tried by hand. Owned by the panel manager while open.
class DecorateGmUI : public Framework::UIBase {
public:
  // The back key presses the close button.
  engine::Button* GetBackButton() const override { return m_BtnClose ? m_BtnClose->GetButton() : nullptr; }
  // The panel's asset address; its component is registered only with the test-build drivers.
  static constexpr const char* Address = "Assets/UI/Game/DecorateGmUI.prefab";

  void OnShow(const Framework::UIParams& param) override;
  // Rewrites the state text from the saved records.
  void RefreshUI();
  void OnCloseBtn();
  // Grants the typed decoration through the one grant path (an unknown id only shows a toast).
  void OnGrantBtn();
  // Clears every decoration and group mark.
  void OnClearMarksBtn();

  // The state text: worn and owned ids per room type, rewarded groups, and the marks.
  static std::string DescribeState();

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "DecorateGmUI"; }

  engine::Ref<ButtonTouchEffect> m_BtnClose;
  engine::Ref<engine::InputField> m_InputId;
  engine::Ref<ButtonTouchEffect> m_BtnGrant;
  engine::Ref<ButtonTouchEffect> m_BtnClearMarks;
  engine::Ref<engine::Label> m_LabelInfo;
};

}  // namespace meowt
