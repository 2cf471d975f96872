#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/InputField.h"
#include "framework/ui/UIBase.h"
#include "sdk/tap/ITapLoginConfirmer.h"
#include "widgets/ButtonTouchEffect.h"

namespace meowt {

// The local game platform's login card, drawn in the platform's own look (not the game's):
// the account name prefilled with the suggested one, "确认" and "取消". Opened by
// LocalLoginOverlay on the top layer with (TapLoginRequest, ITapLoginConfirmer::Answer);
// answers exactly once: confirm with the typed name, cancel, or cancel when the panel goes
// away unanswered (a scene change), so the platform's login never hangs.
class LocalLoginPanel : public Framework::UIBase {
public:
  // The panel's address.
  static constexpr const char* Address = "Assets/UI/Platform/LocalLoginPanel.prefab";

  // Argument 0: the TapLoginRequest (or, for a preview, the suggested name); argument 1: the Answer.
  void OnShow(const Framework::UIParams& param) override;
  // The confirm button: answers {true, typed name} and closes.
  void OnBtnConfirm();
  // The cancel button: answers {false} and closes.
  void OnBtnCancel();

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "LocalLoginPanel"; }

  engine::Ref<engine::InputField> m_InputName;
  engine::Ref<ButtonTouchEffect> m_BtnConfirm;
  engine::Ref<ButtonTouchEffect> m_BtnCancel;

protected:
  void OnDestroy() override;

private:
  void Reply(const sdk::TapLoginAnswer& answer);

  sdk::ITapLoginConfirmer::Answer m_Answer;
};

}  // namespace meowt
