#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Label.h"

namespace Framework {

// Animation helpers over the tween library; each returns the running animation.
class ExtensionMethodDOTween {
public:
  // The endless pulse of "tap to continue" hints: scale to 0.85 in 0.8 s and back, in-out-sine.
  static engine::TweenHandle DoScaleLoop(engine::GameObject* trans);
  // Local rotation about z to `eularZ` (by the shorter or the literal way, as RotateTo does).
  static engine::TweenHandle DOLocalRotationZ(engine::GameObject* transform, float eularZ, float duration);
  // A rotation shake that ends where it began.
  static engine::TweenHandle DOShakeAnchorRotation(engine::GameObject* rectTransform, float duration, float strength, int vibrato = 10);
  // A local move to `endValue` (x, y: the local position; z: the local z) in `duration`
  // seconds, on which the local z makes `numJumps` hops of `jumpPower` units above its
  // straight path (each hop a parabola, landing on the path); with `snapping` every value is
  // rounded to a whole unit. Ends exactly at `endValue`; dies with the target.
  static engine::TweenHandle DoLocalJumpZ(engine::GameObject* target, engine::Vec3 endValue, float jumpPower, int numJumps, float duration,
                                          bool snapping = false);
  // A number counting from start to end in a label.
  static engine::TweenHandle DOTextNum(engine::Label* text, int startValue, int endValue, float duration);
  // The same with the number placed by `format` ("{0}" stands for it).
  static engine::TweenHandle DOTextFormat(engine::Label* text, int startValue, int endValue, const std::string& format, float duration);
  // A move of the anchored position along a quadratic (one control point) or cubic (two)
  // Bézier curve from `start` to `end`, driven by a ratio from 0 to 1 over the duration.
  static engine::TweenHandle DOAnchorBezierPath(engine::GameObject* target, engine::Vec2 start, std::vector<engine::Vec2> controls,
                                                engine::Vec2 end, float duration);
  // The same in world space.
  static engine::TweenHandle DOMoveBezierPath(engine::GameObject* target, engine::Vec2 start, std::vector<engine::Vec2> controls,
                                              engine::Vec2 end, float duration);
  // The same in the parent's space.
  static engine::TweenHandle DOLocalMoveBezierPath(engine::GameObject* target, engine::Vec2 start, std::vector<engine::Vec2> controls,
                                                   engine::Vec2 end, float duration);
  // Local rotation from one z angle to another, reporting each step and the end.
  static engine::TweenHandle DOLocalRotate(engine::GameObject* trans, float startZ, float targetZ, float time,
                                           std::function<void(float)> updateAction, std::function<void()> doneAction);
  // A scale from start to end and back.
  static engine::SequenceHandle DOScaleInOut(engine::GameObject* trans, float startScale, float endScale, float time,
                                             engine::Ease ease = engine::Ease::OutQuad);
  // A scale through a list of scales, each reached in its time.
  static engine::SequenceHandle DOScaleInOut(engine::GameObject* trans, const std::vector<float>& scaleList,
                                             const std::vector<float>& timeList, engine::Ease ease = engine::Ease::OutQuad);

  // The point at ratio `t` of a Bézier curve with 0, 1 or 2 control points.
  static engine::Vec2 Bezier(engine::Vec2 start, const std::vector<engine::Vec2>& controls, engine::Vec2 end, float t);
};

}  // namespace Framework
