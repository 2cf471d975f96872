#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"

namespace Framework {

// A short message that pops up, rises and fades (1.3 s in all). UIManager keeps them in a
// pool and shows at most one at a time.
class MessageToast : public engine::Component {
public:
  // Plays the toast with `message`; `complete` runs at the end of the animation. A toast
  // shown again restarts from the beginning and the earlier `complete` never runs.
  void Show(const std::string& message, std::function<void()> complete);

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "MessageToast"; }

  engine::Ref<engine::CanvasGroup> m_CanvasGroup;
  engine::Ref<engine::GameObject> m_CtnBg;
  engine::Ref<engine::Label> m_LabelTip;
  engine::SequenceHandle m_Ani;
};

}  // namespace Framework
