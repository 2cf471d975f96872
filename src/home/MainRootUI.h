#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "framework/ui/UIBase.h"
#include "widgets/ButtonTouchEffect.h"

namespace meowt {

// The home screen's root panel: the pet's room and a big play button naming the next level,
// which starts the transition into that level. Opened and closed by MainManager.
class MainRootUI : public Framework::UIBase {
public:
  void OnShow(const Framework::UIParams& param) override;
  // Shows the shown number of the level the play button starts.
  void RefreshLevel();
  // The play button: into the level through the transition.
  void OnBtnPlay();

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "MainRootUI"; }

  engine::Ref<ButtonTouchEffect> m_BtnPlay;
  engine::Ref<engine::Label> m_LabelLevel;
};

}  // namespace meowt
