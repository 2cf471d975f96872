/*
 * Builds the records behind tweens of object properties, component values and plain floats.
 * Factories that need a target or a setter check it first and return an inert handle if it is
 * missing; then a record is taken from TweenManager, filled in, and its id returned in a handle.
 * Nothing is animated here: the record describes the property, the mode and which of four channels
 * take part, and the manager plays it. Start values are left until the tween starts, except in
 * FromTo, which supplies its own.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenRecord.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// Channel sets for the four floats of TweenRecord::to. Bits x, y, z and w go with slots 0 to 3, so
// kMaskY pairs with {0, y, 0, 0}.
constexpr std::uint8_t kMaskXY = kMaskX | kMaskY;
constexpr std::uint8_t kMaskXYZ = kMaskX | kMaskY | kMaskZ;
constexpr std::uint8_t kMaskAll = kMaskX | kMaskY | kMaskZ | kMaskW;

// Negative, infinite and NaN durations become 0: -0.5 gives 0 and 0.3 stays 0.3. The isfinite test
// is needed for infinity, which max would let through.
float Seconds(float value) { return std::isfinite(value) ? std::max(0.0f, value) : 0.0f; }

// Returns true when the factory must give up. Factories call it before NewRecord, so a null target
// uses up no record, and before the component overloads dereference their argument.
bool Missing(const void* target, const char* factory) {
  if (target != nullptr) return false;
  Log::Warning(std::string("Tween::") + factory + ": no target; nothing is animated");
  return true;
}

// Fills in the fields that object and float tweens share; factories set extras such as component
// or relative afterwards. In Lerp mode `to` is the end value, in Punch and Shake it is the
// strength, and in Path it stays zero because the points give the destination.
void SetUp(TweenRecord& t, GameObject* object, TweenProperty property, TweenMode mode, std::uint8_t mask, std::array<float, 4> to,
           float duration) {
  // The object may be null here: To, FromTo and DelayedCall have no target.
  t.target = Ref<GameObject>(object);
  t.property = property;
  t.mode = mode;
  t.mask = mask;
  t.to = to;
  t.duration = Seconds(duration);
}

TweenProperty PathProperty(PathSpace space) {
  switch (space) {
    case PathSpace::Local: return TweenProperty::LocalPos;
    case PathSpace::Anchored: return TweenProperty::AnchorPos;
    // World goes through the default, so a value outside the enum still gives a property.
    default: return TweenProperty::WorldPos;
  }
}

}  // namespace

TweenRecord& Tween::NewRecord(TweenId* id) { return TweenManager::Get().Create(id); }

TweenHandle Tween::MoveTo(GameObject* object, Vec2 position, float duration) {
  if (Missing(object, "MoveTo")) return {};
  TweenId id;
  // NewRecord fills in id while the arguments of SetUp are evaluated, so id is ready once this
  // statement ends and the handle can be built from it.
  SetUp(NewRecord(&id), object, TweenProperty::WorldPos, TweenMode::Lerp, kMaskXY, {position.x, position.y, 0, 0}, duration);
  return TweenHandle(id);
}

TweenHandle Tween::MoveXTo(GameObject* object, float x, float duration) {
  if (Missing(object, "MoveXTo")) return {};
  TweenId id;
  // The zeros fill channels that the mask leaves out; they are not destinations.
  SetUp(NewRecord(&id), object, TweenProperty::WorldPos, TweenMode::Lerp, kMaskX, {x, 0, 0, 0}, duration);
  return TweenHandle(id);
}

TweenHandle Tween::MoveYTo(GameObject* object, float y, float duration) {
  if (Missing(object, "MoveYTo")) return {};
  TweenId id;
  SetUp(NewRecord(&id), object, TweenProperty::WorldPos, TweenMode::Lerp, kMaskY, {0, y, 0, 0}, duration);
  return TweenHandle(id);
}

TweenHandle Tween::LocalMoveTo(GameObject* object, Vec2 position, float duration) {
  if (Missing(object, "LocalMoveTo")) return {};
  TweenId id;
  SetUp(NewRecord(&id), object, TweenProperty::LocalPos, TweenMode::Lerp, kMaskXY, {position.x, position.y, 0, 0}, duration);
  return TweenHandle(id);
}

TweenHandle Tween::AnchorPosTo(GameObject* object, Vec2 position, float duration) {
  if (Missing(object, "AnchorPosTo")) return {};
  TweenId id;
  SetUp(NewRecord(&id), object, TweenProperty::AnchorPos, TweenMode::Lerp, kMaskXY, {position.x, position.y, 0, 0}, duration);
  return TweenHandle(id);
}

TweenHandle Tween::AnchorPosXTo(GameObject* object, float x, float duration) {
  if (Missing(object, "AnchorPosXTo")) return {};
  TweenId id;
  SetUp(NewRecord(&id), object, TweenProperty::AnchorPos, TweenMode::Lerp, kMaskX, {x, 0, 0, 0}, duration);
  return TweenHandle(id);
}

TweenHandle Tween::AnchorPosYTo(GameObject* object, float y, float duration) {
  if (Missing(object, "AnchorPosYTo")) return {};
  TweenId id;
  SetUp(NewRecord(&id), object, TweenProperty::AnchorPos, TweenMode::Lerp, kMaskY, {0, y, 0, 0}, duration);
  return TweenHandle(id);
}

TweenHandle Tween::RotateTo(GameObject* object, float degrees, float duration) {
  if (Missing(object, "RotateTo")) return {};
  TweenId id;
  // The single angle travels in the x channel. It is not wrapped, so going from 350 to 10 turns
  // back by 340 degrees rather than on by 20.
  SetUp(NewRecord(&id), object, TweenProperty::Rotation, TweenMode::Lerp, kMaskX, {degrees, 0, 0, 0}, duration);
  return TweenHandle(id);
}

TweenHandle Tween::RotateBy(GameObject* object, float degrees, float duration) {
  if (Missing(object, "RotateBy")) return {};
  TweenId id;
  TweenRecord& t = NewRecord(&id);
  SetUp(t, object, TweenProperty::Rotation, TweenMode::Lerp, kMaskX, {degrees, 0, 0, 0}, duration);
  // Makes the degrees an offset from the start angle: 90 on an object at 30 ends at 120.
  t.relative = true;
  return TweenHandle(id);
}

TweenHandle Tween::ScaleTo(GameObject* object, float scale, float duration) {
  if (Missing(object, "ScaleTo")) return {};
  TweenId id;
  SetUp(NewRecord(&id), object, TweenProperty::Scale, TweenMode::Lerp, kMaskXYZ, {scale, scale, scale, 0}, duration);
  return TweenHandle(id);
}

TweenHandle Tween::ScaleTo(GameObject* object, Vec3 scale, float duration) {
  if (Missing(object, "ScaleTo")) return {};
  TweenId id;
  SetUp(NewRecord(&id), object, TweenProperty::Scale, TweenMode::Lerp, kMaskXYZ, {scale.x, scale.y, scale.z, 0}, duration);
  return TweenHandle(id);
}

TweenHandle Tween::ScaleXTo(GameObject* object, float x, float duration) {
  if (Missing(object, "ScaleXTo")) return {};
  TweenId id;
  SetUp(NewRecord(&id), object, TweenProperty::Scale, TweenMode::Lerp, kMaskX, {x, 0, 0, 0}, duration);
  return TweenHandle(id);
}

TweenHandle Tween::ScaleYTo(GameObject* object, float y, float duration) {
  if (Missing(object, "ScaleYTo")) return {};
  TweenId id;
  SetUp(NewRecord(&id), object, TweenProperty::Scale, TweenMode::Lerp, kMaskY, {0, y, 0, 0}, duration);
  return TweenHandle(id);
}

TweenHandle Tween::FadeTo(CanvasGroup* group, float alpha, float duration) {
  if (Missing(group, "FadeTo")) return {};
  TweenId id;
  TweenRecord& t = NewRecord(&id);
  // The record keeps the owning object as well as the group, since the tween dies with either of
  // them.
  SetUp(t, group->GetGameObject(), TweenProperty::GroupAlpha, TweenMode::Lerp, kMaskX, {alpha, 0, 0, 0}, duration);
  t.component = Ref<Component>(group);
  return TweenHandle(id);
}

TweenHandle Tween::FadeTo(Graphic* graphic, float alpha, float duration) {
  if (Missing(graphic, "FadeTo")) return {};
  TweenId id;
  TweenRecord& t = NewRecord(&id);
  // Alpha sits in slot 3, following the r, g, b, a order used by ColorTo, so kMaskW alone fades
  // the graphic and leaves its colour out.
  SetUp(t, graphic->GetGameObject(), TweenProperty::GraphicColor, TweenMode::Lerp, kMaskW, {0, 0, 0, alpha}, duration);
  t.component = Ref<Component>(graphic);
  return TweenHandle(id);
}

TweenHandle Tween::ColorTo(Graphic* graphic, Color color, float duration) {
  if (Missing(graphic, "ColorTo")) return {};
  TweenId id;
  TweenRecord& t = NewRecord(&id);
  SetUp(t, graphic->GetGameObject(), TweenProperty::GraphicColor, TweenMode::Lerp, kMaskAll, {color.r, color.g, color.b, color.a},
        duration);
  t.component = Ref<Component>(graphic);
  return TweenHandle(id);
}

TweenHandle Tween::To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
  // Calling an empty std::function throws, so both are tested now rather than failing once the
  // tween runs.
  if (!getter || !setter) {
    Log::Warning("Tween::To: a getter and a setter are needed; nothing is animated");
    return {};
  }
  TweenId id;
  TweenRecord& t = NewRecord(&id);
  SetUp(t, nullptr, TweenProperty::Float, TweenMode::Lerp, kMaskX, {to, 0, 0, 0}, duration);
  t.getter = std::move(getter);
  t.setter = std::move(setter);
  return TweenHandle(id);
}

TweenHandle Tween::FromTo(float from, float to, float duration, std::function<void(float)> setter) {
  if (!setter) {
    Log::Warning("Tween::FromTo: a setter is needed; nothing is animated");
    return {};
  }
  TweenId id;
  TweenRecord& t = NewRecord(&id);
  SetUp(t, nullptr, TweenProperty::Float, TweenMode::Lerp, kMaskX, {to, 0, 0, 0}, duration);
  t.from = {from, 0, 0, 0};
  // There is no getter to read a start value from, so fromSet marks the one in `from` as already
  // known.
  t.fromSet = true;
  t.setter = std::move(setter);
  return TweenHandle(id);
}

TweenHandle Tween::DelayedCall(float seconds, std::function<void()> fn) {
  TweenId id;
  TweenRecord& t = NewRecord(&id);
  // A timer has no property and no channels. The wait is its duration, not a delay.
  SetUp(t, nullptr, TweenProperty::None, TweenMode::Lerp, 0, {}, seconds);
  t.ease = Ease::Linear;
  // fn takes the onComplete slot, so calling OnComplete on the returned handle replaces it.
  t.onComplete = std::move(fn);
  return TweenHandle(id);
}

TweenHandle Tween::PathTo(GameObject* object, std::span<const Vec2> points, float duration, PathSpace space, int resolution) {
  if (Missing(object, "PathTo")) return {};
  TweenId id;
  TweenRecord& t = NewRecord(&id);
  SetUp(t, object, PathProperty(space), TweenMode::Path, kMaskXY, {}, duration);
  // The limit bounds the length table: 5 points plus the start point make 5 segments, so at most 5
  // * 100 + 1 = 501 entries.
  t.pathResolution = std::clamp(resolution, 1, 100);
  // Room for the start point that is put in front when the tween starts.
  t.path.Reserve(points.size() + 1, t.pathResolution);
  // Copies the points, so the caller's span need not outlive this call.
  t.path.SetPoints(points);
  return TweenHandle(id);
}

TweenHandle Tween::PathTo(GameObject* object, std::initializer_list<Vec2> points, float duration, PathSpace space, int resolution) {
  // The list's array lives until this call returns, which is long enough because the points are
  // copied.
  return PathTo(object, std::span<const Vec2>(points.begin(), points.size()), duration, space, resolution);
}

TweenHandle Tween::PunchScale(GameObject* object, Vec3 strength, float duration, int vibrato, float elasticity) {
  if (Missing(object, "PunchScale")) return {};
  TweenId id;
  TweenRecord& t = NewRecord(&id);
  SetUp(t, object, TweenProperty::Scale, TweenMode::Punch, kMaskXYZ, {strength.x, strength.y, strength.z, 0}, duration);
  // Keeps at least one swing per second and back-swings between none and full strength: vibrato 0
  // becomes 1 and elasticity 1.5 becomes 1.
  t.vibrato = std::max(1, vibrato);
  t.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  return TweenHandle(id);
}

TweenHandle Tween::PunchAnchorPos(GameObject* object, Vec2 strength, float duration, int vibrato, float elasticity) {
  if (Missing(object, "PunchAnchorPos")) return {};
  TweenId id;
  TweenRecord& t = NewRecord(&id);
  SetUp(t, object, TweenProperty::AnchorPos, TweenMode::Punch, kMaskXY, {strength.x, strength.y, 0, 0}, duration);
  t.vibrato = std::max(1, vibrato);
  t.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  return TweenHandle(id);
}

TweenHandle Tween::PunchRotation(GameObject* object, float strength, float duration, int vibrato, float elasticity) {
  if (Missing(object, "PunchRotation")) return {};
  TweenId id;
  TweenRecord& t = NewRecord(&id);
  SetUp(t, object, TweenProperty::Rotation, TweenMode::Punch, kMaskX, {strength, 0, 0, 0}, duration);
  t.vibrato = std::max(1, vibrato);
  t.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  return TweenHandle(id);
}

TweenHandle Tween::ShakeAnchorPos(GameObject* object, Vec2 strength, float duration, int vibrato) {
  if (Missing(object, "ShakeAnchorPos")) return {};
  TweenId id;
  TweenRecord& t = NewRecord(&id);
  // Here `to` is the largest offset from the start value, not a position. Shakes have no
  // back-swing setting, so elasticity is not set.
  SetUp(t, object, TweenProperty::AnchorPos, TweenMode::Shake, kMaskXY, {strength.x, strength.y, 0, 0}, duration);
  t.vibrato = std::max(1, vibrato);
  return TweenHandle(id);
}

TweenHandle Tween::ShakeRotation(GameObject* object, float strength, float duration, int vibrato) {
  if (Missing(object, "ShakeRotation")) return {};
  TweenId id;
  TweenRecord& t = NewRecord(&id);
  SetUp(t, object, TweenProperty::Rotation, TweenMode::Shake, kMaskX, {strength, 0, 0, 0}, duration);
  t.vibrato = std::max(1, vibrato);
  return TweenHandle(id);
}

SequenceHandle Tween::Sequence() {
  TweenId id;
  TweenRecord& t = NewRecord(&id);
  // SetUp is not called, as a sequence has no target or property of its own; its content comes
  // from the items added through the handle.
  t.isSequence = true;
  // Replaces the default OutQuad so that timeline seconds pass evenly; another ease would bend the
  // timing of the items.
  t.ease = Ease::Linear;
  return SequenceHandle(id);
}

// These three search the manager's tweens instead of going through a handle, so they also reach
// tweens whose handles were dropped.
int Tween::KillTweensOf(const Object* object, bool complete) { return TweenManager::Get().KillTweensOf(object, complete); }
int Tween::KillTweensById(int id, bool complete) { return TweenManager::Get().KillTweensById(id, complete); }
bool Tween::IsTweening(const Object* object) { return TweenManager::Get().IsTweening(object); }

}  // namespace engine
