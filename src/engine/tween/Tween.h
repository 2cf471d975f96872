#pragma once

#include <functional>
#include <initializer_list>
#include <span>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenId.h"

namespace engine {

class CanvasGroup;
class GameObject;
class Graphic;
class Object;
struct TweenRecord;

// The tween factories. Each starts a tween at once on the TweenManager and returns its
// handle; the tween reads its start value when it starts (after any delay), runs OutQuad
// unless told otherwise and dies with the object or component it animates. A null target
// logs a warning and returns an inert handle.
//   Tween::ScaleTo(button, 0.85f, 0.8f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
//   Tween::FadeTo(group, 0, 0.3f).OnComplete([this] { Hide(); });
class Tween {
public:
  // Moves the object's pivot to `position` in world (canvas) space.
  static TweenHandle MoveTo(GameObject* object, Vec2 position, float duration);
  // Moves the world x only.
  static TweenHandle MoveXTo(GameObject* object, float x, float duration);
  // Moves the world y only.
  static TweenHandle MoveYTo(GameObject* object, float y, float duration);
  // Moves the pivot to `position` in the parent's local space.
  static TweenHandle LocalMoveTo(GameObject* object, Vec2 position, float duration);
  // Moves the anchored position.
  static TweenHandle AnchorPosTo(GameObject* object, Vec2 position, float duration);
  // Moves the anchored x only.
  static TweenHandle AnchorPosXTo(GameObject* object, float x, float duration);
  // Moves the anchored y only.
  static TweenHandle AnchorPosYTo(GameObject* object, float y, float duration);

  // Turns the local rotation (degrees about z) to `degrees`, numerically from the current angle.
  static TweenHandle RotateTo(GameObject* object, float degrees, float duration);
  // Turns the local rotation by `degrees` more than it has when the tween starts.
  static TweenHandle RotateBy(GameObject* object, float degrees, float duration);

  // Scales all three axes to `scale`.
  static TweenHandle ScaleTo(GameObject* object, float scale, float duration);
  // Scales to `scale`.
  static TweenHandle ScaleTo(GameObject* object, Vec3 scale, float duration);
  // Scales x only.
  static TweenHandle ScaleXTo(GameObject* object, float x, float duration);
  // Scales y only.
  static TweenHandle ScaleYTo(GameObject* object, float y, float duration);

  // Fades the canvas group's alpha to `alpha`.
  static TweenHandle FadeTo(CanvasGroup* group, float alpha, float duration);
  // Fades the graphic's tint alpha to `alpha` (Image, Label and other graphics).
  static TweenHandle FadeTo(Graphic* graphic, float alpha, float duration);
  // Tints the graphic to `color`.
  static TweenHandle ColorTo(Graphic* graphic, Color color, float duration);

  // Drives any float: reads the start value with `getter` when the tween starts and passes
  // every new value to `setter`. Not tied to an object; use SetLink for that.
  static TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
  // Drives `setter` from `from` to `to`.
  static TweenHandle FromTo(float from, float to, float duration, std::function<void(float)> setter);
  // Runs `fn` after `seconds` (as the OnComplete of a timer tween).
  static TweenHandle DelayedCall(float seconds, std::function<void()> fn);

  // Moves the object along a Catmull-Rom curve through `points` at constant speed; the
  // curve starts from where the object is when the tween starts (a first point there
  // already is not repeated). `resolution` is the number of samples per segment.
  static TweenHandle PathTo(GameObject* object, std::span<const Vec2> points, float duration, PathSpace space = PathSpace::World,
                            int resolution = 10);
  static TweenHandle PathTo(GameObject* object, std::initializer_list<Vec2> points, float duration, PathSpace space = PathSpace::World,
                            int resolution = 10);

  // Pulses the scale away from its start value by `strength` and back, `vibrato` swings per
  // second, each back-swing `elasticity` (0..1) as strong; it ends exactly on the start value.
  static TweenHandle PunchScale(GameObject* object, Vec3 strength, float duration, int vibrato = 10, float elasticity = 1);
  // The same punch on the anchored position.
  static TweenHandle PunchAnchorPos(GameObject* object, Vec2 strength, float duration, int vibrato = 10, float elasticity = 1);
  // The same punch on the local rotation (degrees).
  static TweenHandle PunchRotation(GameObject* object, float strength, float duration, int vibrato = 10, float elasticity = 1);
  // Shakes the anchored position by up to `strength`, decaying, in pseudo-random directions;
  // it ends exactly on the start value.
  static TweenHandle ShakeAnchorPos(GameObject* object, Vec2 strength, float duration, int vibrato = 10);
  // Shakes the local rotation by up to `strength` degrees, decaying, ending on the start value.
  static TweenHandle ShakeRotation(GameObject* object, float strength, float duration, int vibrato = 10);

  // Starts an empty sequence (Linear ease); an empty sequence completes on its first step.
  static SequenceHandle Sequence();

  // Kills the tweens of `object` (see TweenManager::KillTweensOf). Returns how many died.
  static int KillTweensOf(const Object* object, bool complete = false);
  // Kills the tweens tagged with `id`. Returns how many died.
  static int KillTweensById(int id, bool complete = false);
  // Whether a running tween animates or is linked to `object`.
  static bool IsTweening(const Object* object);

private:
  // Takes a fresh record from the manager's pool for a factory.
  static TweenRecord& NewRecord(TweenId* id);
};

}  // namespace engine
