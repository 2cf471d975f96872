#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "framework/ui/UIBase.h"
#include "widgets/ButtonTouchEffect.h"

namespace meowt {

// The offer of a rewarded video for a prop that has run out. The video button runs the
// prop button's action and leaves the dialog open (the prop button closes it on success).
class CombatAdPropDialog : public Framework::UIBase {
public:
  // The back key presses the continue button.
  engine::Button* GetBackButton() const override { return m_BtnContinue ? m_BtnContinue->GetButton() : nullptr; }
  void OnShow(const Framework::UIParams& param) override;
  void OnContinueBtn();
  void OnAdBtn();

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "CombatAdPropDialog"; }

  engine::Ref<ButtonTouchEffect> m_BtnContinue;
  engine::Ref<ButtonTouchEffect> m_BtnAd;
  std::function<void()> m_OnAdClickCallBack;
};

}  // namespace meowt
