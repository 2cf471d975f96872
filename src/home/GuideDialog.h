#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/ui/UIBase.h"

namespace meowt {

// The tutorial's full-screen overlay, opened by GuideManager and kept open across the guide's
// ids until the guide ends. It shows one of three modes: an intro animation with a button that
// wakes after 3.5 s, a text card that any tap moves on, or a finger over one target control.
// In the target mode the screen is dimmed everywhere but a lit cut-out around the click area,
// and only the click area takes input; it runs the target's own handler. Main thread only.
class GuideDialog : public Framework::UIBase {
public:
  // How long the animation button ignores taps.
  static constexpr float AnimationGuardSeconds = 3.5f;
  // How long after a target's press the guide moves on (unless the row advances first).
  static constexpr float TargetAdvanceSeconds = 0.3f;
  // The finger's loop: its travel down and the time of each way.
  static constexpr float HandTravel = 75.0f;
  static constexpr float HandLoopSeconds = 0.8f;

  void OnShow(const Framework::UIParams& param) override;
  void OnClose(engine::SequenceHandle* sequence) override;

  // Animation mode: the intro scene `scene` names ("Guide_1" or "Guide_2") with the row's
  // caption; the button takes taps (and shows its hint) only after AnimationGuardSeconds.
  // False, showing nothing, for a scene the overlay does not have.
  bool GuideAnimation(std::string_view scene);
  // Text mode: the card with `text`; a tap anywhere moves the guide on.
  void GuideText(const std::string& text);
  // Target mode: the click area (the row's ClickArea size) over `target`, which it follows
  // while it moves; a press on it runs `action`. `hint` is shown in a bubble beside it.
  void GuideButton(engine::GameObject* target, std::function<void()> action, const std::string& hint = {});
  // Waits, with the screen covered, until `id`'s target is shown (then points at it) or for
  // `seconds` (then passes it, as a missing target). Nothing once the guide has moved on.
  void AwaitTarget(const std::string& id, float seconds);
  // Hides the three mode containers (the backdrop stays and keeps taking input).
  void DisableAllGuide();
  // Shows or hides the whole overlay (the guide rows' Show and Hide actions).
  void SetShown(bool shown);

  void OnAnimationBtn();
  void OnTextBtn();
  void OnGuideBtnClick();

  // Where the finger's tip lands at the bottom of its loop, in world space (drivers, tests).
  engine::Vec2 GetFingerPoint() const;
  // Whether the animation button takes taps yet.
  bool IsAnimationClickable() const;
  // The target the click area follows, or null outside the target mode.
  engine::GameObject* GetTarget() const { return m_Target.Get(); }

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "GuideDialog"; }

  engine::Ref<engine::Image> m_ImgBg;
  engine::Ref<engine::GameObject> m_CtnAnimationRoot;
  engine::Ref<engine::GameObject> m_Guide_1;
  engine::Ref<engine::GameObject> m_Guide_2;
  engine::Ref<engine::Label> m_LabelAnimation;
  engine::Ref<engine::Button> m_BtnAnimation;
  engine::Ref<engine::GameObject> m_CtnAnimationTip;
  engine::Ref<engine::GameObject> m_CtnGuideRoot;
  engine::Ref<engine::Button> m_BtnGuideClick;
  engine::Ref<engine::GameObject> m_CtnGuideHand;
  engine::Ref<engine::GameObject> m_CtnGuideTip;
  engine::Ref<engine::Label> m_LabelGuideTip;
  engine::Ref<engine::Image> m_ImgRing;
  engine::Ref<engine::Image> m_ImgDimTop, m_ImgDimBottom, m_ImgDimLeft, m_ImgDimRight;
  engine::Ref<engine::GameObject> m_CtnText;
  engine::Ref<engine::Label> m_LabelText;
  engine::Ref<engine::Button> m_BtnText;
  engine::Ref<engine::GameObject> m_CtnTextTip;
  std::function<void()> m_GuideClickAction;

protected:
  void OnUpdate() override;

private:
  // Puts the click area on the target and the dim strips and ring around it.
  void PlaceClickArea();
  engine::Routine WakeAnimationButton();
  engine::Routine AdvanceLater();
  engine::Routine WaitForTarget(std::string id, float seconds);
  void PlayScene(engine::GameObject* scene, bool shown);

  engine::Ref<engine::GameObject> m_Target;
  engine::RoutineHandle m_AnimationWait;
  bool m_Wired = false;
};

}  // namespace meowt
