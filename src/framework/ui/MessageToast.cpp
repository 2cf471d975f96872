/*
 * Plays one toast as a single tween sequence, in which the card pops up from nothing, climbs from
 * y 390 to 533 and fades out, after Show has put size, place and alpha back to their start.
 */
#include "framework/ui/MessageToast.h"

#include <algorithm>

#include "engine/assets/FieldBinder.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace Framework {

using engine::Tween;

void MessageToast::BindFields(engine::FieldBinder& binder) {
  binder.Field("m_CanvasGroup", m_CanvasGroup);
  binder.Field("m_CtnBg", m_CtnBg);
  binder.Field("m_LabelTip", m_LabelTip);
}

void MessageToast::Show(const std::string& message, std::function<void()> complete) {
  engine::GameObject* bg = m_CtnBg.Get();
  engine::CanvasGroup* group = m_CanvasGroup.Get();
  if (bg == nullptr || group == nullptr) {
    // The caller's completion still runs, at once, so a pooled toast is handed back even when
    // there is nothing to animate.
    if (complete) complete();
    return;
  }
  if (engine::Label* label = m_LabelTip.Get()) {
    label->SetText(message);
    // The card hugs short messages and wraps long ones at most 960 wide.
    const float width = std::clamp(label->GetPreferredSize().x + 120.0f, 360.0f, 960.0f);
    // A text 200 wide gives 320, raised to 360; 500 gives 620; 900 gives 1020, cut to 960.
    bg->GetRect().SetSizeDelta({width, bg->GetRect().GetSizeDelta().y});
  }
  bg->GetRect().SetLocalScale({0, 0, 0});
  bg->GetRect().SetAnchoredPosition({0, 390});
  group->SetAlpha(1);
  group->SetBlocksRaycasts(false);
  m_Ani.Kill(false);
  const engine::Ref<MessageToast> self(this);
  m_Ani = Tween::Sequence()
              .Append(Tween::ScaleTo(bg, 1.0f, 0.2f))
              .Append(Tween::AnchorPosYTo(bg, 533, 0.8f))
              .Append(Tween::FadeTo(group, 0.0f, 0.3f))
              .SetLink(GetGameObject())
              .OnComplete([self, complete = std::move(complete)] {
                // Cleared first, because `complete` may start a new run whose handle must stay in
                // m_Ani.
                if (MessageToast* toast = self.Get()) toast->m_Ani = {};
                if (complete) complete();
              });
}

}  // namespace Framework
