/*
 * Builds ready-made animations from the engine's tweens and hands their handles to the caller. The
 * simple ones forward to a built-in tween, while number counts, Bézier moves, hops and the
 * reporting rotation run a FromTo value through a callback that sets the target on each step.
 * Those callbacks hold an engine::Ref instead of a raw pointer and look the target up each time,
 * since it may be destroyed while the tween runs. They are also linked to the target's object.
 */
#include "framework/util/ExtensionMethodDOTween.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/tween/Tween.h"

namespace Framework {

using engine::Tween;
using engine::Vec2;

engine::TweenHandle ExtensionMethodDOTween::DoScaleLoop(engine::GameObject* trans) {
  // A loop count of -1 repeats without end, and Yoyo runs every second loop backwards. One loop is
  // a single 0.8 s leg, so a full pulse takes 1.6 s.
  return Tween::ScaleTo(trans, 0.85f, 0.8f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
}

engine::TweenHandle ExtensionMethodDOTween::DOLocalRotationZ(engine::GameObject* transform, float eularZ, float duration) {
  return Tween::RotateTo(transform, eularZ, duration);
}

engine::TweenHandle ExtensionMethodDOTween::DOShakeAnchorRotation(engine::GameObject* rectTransform, float duration, float strength,
                                                                  int vibrato) {
  return Tween::ShakeRotation(rectTransform, strength, duration, vibrato);
}

engine::TweenHandle ExtensionMethodDOTween::DOTextNum(engine::Label* text, int startValue, int endValue, float duration) {
  return DOTextFormat(text, startValue, endValue, "{0}", duration);
}

engine::TweenHandle ExtensionMethodDOTween::DOTextFormat(engine::Label* text, int startValue, int endValue, const std::string& format,
                                                         float duration) {
  // The reference and a copy of the format go into the callback, because both arguments may be
  // gone before the tween ends.
  const engine::Ref<engine::Label> label(text);
  auto show = [label, format](float v) {
    // The format is known only at run time, hence fmt::runtime; a malformed one throws
    // fmt::format_error. Rounding to the nearest whole number shows 2.6 as 3.
    if (engine::Label* l = label.Get()) l->SetText(fmt::format(fmt::runtime(format), static_cast<int>(std::lround(v))));
  };
  // Shows the start value at once, so the label doesn't keep its old text until the tween's first
  // step.
  show(static_cast<float>(startValue));
  return Tween::FromTo(static_cast<float>(startValue), static_cast<float>(endValue), duration, show)
      .SetLink(text != nullptr ? text->GetGameObject() : nullptr);
}

// Weighs the points with the Bernstein polynomials, whose weights add up to 1 for any `t`. With
// start 0, one control at 10 and end 0, `t` 0.5 gives 10 * 2 * 0.5 * 0.5 = 5. Control points after
// the second are ignored.
Vec2 ExtensionMethodDOTween::Bezier(Vec2 start, const std::vector<Vec2>& controls, Vec2 end, float t) {
  const float u = 1 - t;
  if (controls.empty()) return Vec2::Lerp(start, end, t);
  if (controls.size() == 1) return start * (u * u) + controls[0] * (2 * u * t) + end * (t * t);
  return start * (u * u * u) + controls[0] * (3 * u * u * t) + controls[1] * (3 * u * t * t) + end * (t * t * t);
}

namespace {

// Chooses which position setter BezierMove calls; the curve's points are taken to be in that same
// space and aren't converted.
enum class Space { Anchored, World, Local };

// Shared body of the three public path moves. The lambda copies the points, so the caller's list
// needn't outlive the call. The path begins at `start`, not at the target's current position, so a
// target elsewhere jumps there. Linear easing makes the ratio follow time evenly, yet speed along
// the curve still varies with the spacing of its points.
engine::TweenHandle BezierMove(engine::GameObject* target, Vec2 start, std::vector<Vec2> controls, Vec2 end, float duration, Space space) {
  const engine::Ref<engine::GameObject> ref(target);
  return Tween::FromTo(0, 1, duration,
                       [=](float t) {
                         engine::GameObject* go = ref.Get();
                         if (go == nullptr) return;
                         const Vec2 p = ExtensionMethodDOTween::Bezier(start, controls, end, t);
                         if (space == Space::Anchored)
                           go->GetRect().SetAnchoredPosition(p);
                         else if (space == Space::World)
                           go->GetRect().SetPosition(p);
                         else
                           go->GetRect().SetLocalPosition(p);
                       })
      .SetEase(engine::Ease::Linear)
      .SetLink(target);
}

}  // namespace

engine::TweenHandle ExtensionMethodDOTween::DOAnchorBezierPath(engine::GameObject* target, Vec2 start, std::vector<Vec2> controls, Vec2 end,
                                                               float duration) {
  return BezierMove(target, start, std::move(controls), end, duration, Space::Anchored);
}

engine::TweenHandle ExtensionMethodDOTween::DOMoveBezierPath(engine::GameObject* target, Vec2 start, std::vector<Vec2> controls, Vec2 end,
                                                             float duration) {
  return BezierMove(target, start, std::move(controls), end, duration, Space::World);
}

engine::TweenHandle ExtensionMethodDOTween::DOLocalMoveBezierPath(engine::GameObject* target, Vec2 start, std::vector<Vec2> controls,
                                                                  Vec2 end, float duration) {
  return BezierMove(target, start, std::move(controls), end, duration, Space::Local);
}

engine::TweenHandle ExtensionMethodDOTween::DoLocalJumpZ(engine::GameObject* target, engine::Vec3 endValue, float jumpPower, int numJumps,
                                                         float duration, bool snapping) {
  const engine::Ref<engine::GameObject> ref(target);
  // The start is read now, not at the first step, so `target` must not be null here. Later changes
  // to its position don't shift the path.
  const Vec2 startXY = target->GetRect().GetLocalPosition();
  const float startZ = target->GetRect().GetLocalZ();
  // Zero or negative counts become one hop.
  const int jumps = std::max(1, numJumps);
  const auto snap = [snapping](float v) { return snapping ? std::round(v) : v; };
  return Tween::FromTo(0.0f, 1.0f, duration,
                       [ref, startXY, startZ, endValue, jumpPower, jumps, snap](float t) {
                         engine::GameObject* go = ref.Get();
                         if (go == nullptr) return;
                         // Where this hop stands: 0 at its take-off, 1 at its landing.
                         const float hops = t * static_cast<float>(jumps);
                         // At the end, the last hop counts as landed instead of a new one taking
                         // off; the height is 0 either way.
                         const float within = t >= 1.0f ? 1.0f : hops - std::floor(hops);
                         // A parabola that is 0 at both ends of the hop and reaches `jumpPower`
                         // halfway. With 2 hops and power 3, `t` 0.25 gives hops 0.5, within 0.5
                         // and height 3 * 4 * 0.5 * 0.5 = 3.
                         const float height = jumpPower * 4.0f * within * (1.0f - within);
                         const Vec2 xy{startXY.x + (endValue.x - startXY.x) * t, startXY.y + (endValue.y - startXY.y) * t};
                         go->GetRect().SetLocalPosition({snap(xy.x), snap(xy.y)});
                         // Rounding comes after the hop is added, so the height snaps together
                         // with the straight path.
                         go->GetRect().SetLocalZ(snap(startZ + (endValue.z - startZ) * t + height));
                       })
      .SetEase(engine::Ease::Linear)
      .SetLink(target);
}

// Tweens the angle as a plain number, so the turn is literal: 0 to 720 passes through two full
// turns. Both callbacks may be empty. `updateAction` receives the angle after it has been applied.
engine::TweenHandle ExtensionMethodDOTween::DOLocalRotate(engine::GameObject* trans, float startZ, float targetZ, float time,
                                                          std::function<void(float)> updateAction, std::function<void()> doneAction) {
  const engine::Ref<engine::GameObject> ref(trans);
  return Tween::FromTo(startZ, targetZ, time,
                       [ref, updateAction](float z) {
                         if (engine::GameObject* go = ref.Get()) go->GetRect().SetLocalRotationZ(z);
                         if (updateAction) updateAction(z);
                       })
      .SetLink(trans)
      .OnComplete([doneAction] {
        if (doneAction) doneAction();
      });
}

engine::SequenceHandle ExtensionMethodDOTween::DOScaleInOut(engine::GameObject* trans, float startScale, float endScale, float time,
                                                            engine::Ease ease) {
  // Set before the tweens are built, so the first leg grows from `startScale` whatever scale the
  // object had. Both legs take `time`, so the whole runs for twice that.
  trans->GetRect().SetLocalScale({startScale, startScale, startScale});
  return Tween::Sequence()
      .Append(Tween::ScaleTo(trans, endScale, time).SetEase(ease))
      .Append(Tween::ScaleTo(trans, startScale, time).SetEase(ease))
      .SetLink(trans);
}

engine::SequenceHandle ExtensionMethodDOTween::DOScaleInOut(engine::GameObject* trans, const std::vector<float>& scaleList,
                                                            const std::vector<float>& timeList, engine::Ease ease) {
  engine::SequenceHandle seq = Tween::Sequence().SetLink(trans);
  // Scales and times pair up by index, and surplus entries of the longer list are ignored. No
  // start scale is set here, unlike in the other overload.
  for (std::size_t i = 0; i < scaleList.size() && i < timeList.size(); ++i)
    seq.Append(Tween::ScaleTo(trans, scaleList[i], timeList[i]).SetEase(ease));
  return seq;
}

}  // namespace Framework
