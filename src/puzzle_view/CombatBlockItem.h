#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/GuideTargetRegistry.h"
#include "puzzle/ICombatBlockView.h"

namespace meowt {

// The view of a guided-level block: placed like a cat view, fades out when tapped.
class CombatBlockItem : public ICombatBlockView {
public:
  // The tutorial's name for the guided blocks: each registers it while it stands, in the order
  // of creation, so the name means the first block still to be pressed.
  static constexpr const char* GuideTarget = "board.block";

  // Stores the block and its handler, places the view, wires the button.
  void Init(CombatBlockInstance* blockIns, std::function<void()> callback) override;
  // Places and turns the view by the block's position and direction.
  void RefreshView();
  // Fades out over 0.3 s, then reports the end to the block.
  void DoFadeClear() override;
  void OnClickBtn();
  // Forgets the handler and the block.
  void OnRecycle() override;

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "CombatBlockItem"; }

  engine::Ref<engine::GameObject> m_CtnSelfRect;
  engine::Ref<engine::CanvasGroup> m_CanvasGroup;
  engine::Ref<engine::Button> m_BtnClick;
  engine::Ref<engine::GameObject> m_CtnRotation;

private:
  CombatBlockInstance* m_BlockIns = nullptr;
  std::function<void()> m_ClickCallBack;
  engine::SequenceHandle m_Sequence;
  Framework::GuideTargetRegistration m_GuideTarget;
};

}  // namespace meowt
