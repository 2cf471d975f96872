/*
 * Moves a content object by its anchored position, from drags, from gliding and from direct
 * requests for a normalised position. All three compare the content's bounds with the view's
 * rectangle in viewport space, so the content's layout group is run before a drag starts, before
 * each frame's step and before a jump. During a drag the pointer handlers place the content, and
 * LateUpdate only measures its speed. Once the drag ends, LateUpdate uses that speed to glide,
 * spring back or clamp. It finishes by comparing position and bounds with those of the last frame
 * to decide whether listeners are called.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"

#include "engine/assets/FieldBinder.h"

namespace engine {
namespace {

// Gaps up to this size count as none, so rounding in the bounds does not keep starting a
// pull-back.
constexpr float kEpsilon = 0.001f;

float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Min(const Rect& r, int axis) { return axis == 0 ? r.x : r.y; }
float Size(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }

// How far the content goes when pulled `overStretching` past its end in a view of `viewSize`:
// less and less the further it is pulled.
float RubberDelta(float overStretching, float viewSize) {
  // Also keeps the division below from dividing by zero.
  if (viewSize <= 0) return 0;
  // With a view of 200, a pull of 100 gives 1 - 1 / 1.275, about 0.216, so the content goes about
  // 43 units. The result keeps the pull's sign and stays below the view size however long the pull
  // is.
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` (the usual game-kit smoothing).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // Keeps omega finite when the elasticity is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // The two tests agree when the step has passed the target, so the spring stops there instead of
  // swinging back.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = (out - target) / dt;
  }
  return out;
}

}  // namespace

void ScrollRect::SetContent(GameObject* content) {
  m_Content = content;
  m_Velocity = {};
  m_Dragging = false;
  // Starts the speed measurement from the new content's place; otherwise the first dragged frame
  // would read the jump between the two objects as speed.
  if (content != nullptr) m_PrevPosition = content->GetRect().GetAnchoredPosition();
}

void ScrollRect::SetViewport(GameObject* viewport) { m_Viewport = viewport; }

GameObject* ScrollRect::GetViewport() const {
  if (GameObject* v = m_Viewport.Get()) return v;
  return GetGameObject();
}

void ScrollRect::EnsureLayout() const {
  if (GameObject* content = m_Content.Get())
    if (LayoutGroup* group = content->GetComponent<LayoutGroup>()) group->Rebuild();
}

Rect ScrollRect::GetViewBounds() const { return GetViewport()->GetRect().GetRect(); }

Rect ScrollRect::GetContentBounds() const {
  const GameObject* content = m_Content.Get();
  if (content == nullptr) return {};
  const RectTransform& ct = content->GetRect();
  const RectTransform& vt = GetViewport()->GetRect();
  const Rect r = ct.GetRect();
  const Vec2 corners[4] = {{r.x, r.y}, {r.XMax(), r.y}, {r.x, r.YMax()}, {r.XMax(), r.YMax()}};
  // Starting from the extremes lets the first corner set both ends. All four corners are needed
  // because a rotated or scaled content is not an aligned rectangle in viewport space.
  Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vec2 hi{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  for (const Vec2& c : corners) {
    const Vec2 p = vt.WorldToLocal(ct.LocalToWorld(c));
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  Rect bounds{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  // Content smaller than the view is treated as view-sized, placed by its pivot, so a short
  // list rests at its top when its pivot is at the top.
  const Rect view = GetViewBounds();
  const Vec2 pivot = ct.GetPivot();
  // A content 100 wide in a view 200 wide with pivot 0.5 starts 50 further left; with pivot 0 its
  // left edge stays and all the extra goes to the right.
  if (bounds.width < view.width) {
    bounds.x -= (view.width - bounds.width) * pivot.x;
    bounds.width = view.width;
  }
  if (bounds.height < view.height) {
    bounds.y -= (view.height - bounds.height) * pivot.y;
    bounds.height = view.height;
  }
  return bounds;
}

// The bounds are read at the content's present position and shifted by the delta, so a move can be
// tested before it is made.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset{};
  if (m_MovementType == MovementType::Unrestricted) return offset;
  const Rect view = GetViewBounds();
  Rect content = GetContentBounds();
  content.x += delta.x;
  content.y += delta.y;
  if (m_Horizontal) {
    const float minOffset = view.x - content.x;
    const float maxOffset = view.XMax() - content.XMax();
    // A negative value means the content's left edge lies inside the view: view at -100 and
    // content at -70 give -30, the move that closes the gap. The left edge is tested first, so it
    // wins if both sides show a gap.
    if (minOffset < -kEpsilon)
      offset.x = minOffset;
    else if (maxOffset > kEpsilon)
      offset.x = maxOffset;
  }
  if (m_Vertical) {
    const float minOffset = view.y - content.y;
    const float maxOffset = view.YMax() - content.YMax();
    // Here the top edge is tested first, so a gap at the top is closed before one at the bottom.
    if (maxOffset > kEpsilon)
      offset.y = maxOffset;
    else if (minOffset < -kEpsilon)
      offset.y = minOffset;
  }
  return offset;
}

Vec2 ScrollRect::GetLocalCursor(Vec2 worldPoint) const { return GetViewport()->GetRect().WorldToLocal(worldPoint); }

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
  GameObject* content = m_Content.Get();
  if (content == nullptr) return;
  const Vec2 current = content->GetRect().GetAnchoredPosition();
  // An axis that is switched off keeps its present coordinate, whatever the caller worked out for
  // it.
  if (!m_Horizontal) position.x = current.x;
  if (!m_Vertical) position.y = current.y;
  if (position != current) content->GetRect().SetAnchoredPosition(position);
}

void ScrollRect::OnInitializePotentialDrag(const PointerEventData& /*eventData*/) { m_Velocity = {}; }

void ScrollRect::OnBeginDrag(const PointerEventData& eventData) {
  GameObject* content = m_Content.Get();
  // The canvas groups are asked only here; a drag that was refused leaves m_Dragging false, and
  // OnDrag then ignores its moves.
  if (content == nullptr || !CanvasGroup::IsInteractableAt(GetGameObject())) return;
  EnsureLayout();
  m_PointerStartLocalCursor = GetLocalCursor(eventData.position);
  m_ContentStartPosition = content->GetRect().GetAnchoredPosition();
  m_Dragging = true;
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
  GameObject* content = m_Content.Get();
  if (!m_Dragging || content == nullptr) return;
  // Measured from the start of the drag rather than from the last event, so the rubber effect does
  // not build up from one event to the next.
  const Vec2 pointerDelta = GetLocalCursor(eventData.position) - m_PointerStartLocalCursor;
  Vec2 position = m_ContentStartPosition + pointerDelta;
  const Vec2 offset = CalculateOffset(position - content->GetRect().GetAnchoredPosition());
  // This puts the content exactly at its end. Elastic movement then gives back part of the
  // overshoot: 100 past the end of a 200 view leaves about 43 showing.
  position += offset;
  if (m_MovementType == MovementType::Elastic) {
    const Rect view = GetViewBounds();
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData& /*eventData*/) { m_Dragging = false; }

void ScrollRect::OnDisable() {
  m_Dragging = false;
  m_Velocity = {};
}

void ScrollRect::LateUpdate() {
  GameObject* content = m_Content.Get();
  if (content == nullptr || content->IsDestroying()) return;
  EnsureLayout();
  const float dt = Time::UnscaledDeltaTime();
  // A frame of zero length skips the movement and the divisions by dt, but changes are still
  // reported below.
  if (dt > 0) {
    const Vec2 offset = CalculateOffset({});
    const Vec2 anchored = content->GetRect().GetAnchoredPosition();
    if (!m_Dragging && (offset != Vec2{} || m_Velocity != Vec2{})) {
      Vec2 position = anchored;
      for (int axis = 0; axis < 2; ++axis) {
        float& v = Axis(m_Velocity, axis);
        // Past an end the spring takes over from the glide on that axis and carries on with the
        // same velocity, so there is no jump in speed.
        if (m_MovementType == MovementType::Elastic && Axis(offset, axis) != 0) {
          const float from = Axis(anchored, axis);
          Axis(position, axis) = SmoothDamp(from, from + Axis(offset, axis), v, m_Elasticity, dt);
          if (std::fabs(v) < 1) v = 0;
        } else if (m_Inertia) {
          // Raising the rate to dt makes the slowdown independent of frame rate: 0.135 leaves
          // about 0.967 of the speed after 1/60 s. Speeds under 1 unit per second are cut to zero,
          // as the decay alone would not reach it.
          v *= std::pow(m_DecelerationRate, dt);
          if (std::fabs(v) < 1) v = 0;
          Axis(position, axis) += v * dt;
        } else {
          v = 0;
        }
      }
      // Tests the position about to be set, so a fast glide does not show past the end even for
      // one frame.
      if (m_MovementType == MovementType::Clamped) position += CalculateOffset(position - anchored);
      SetContentAnchoredPosition(position);
    }
    if (m_Dragging && m_Inertia) {
      // m_PrevPosition still holds the last frame's position here; it must not be updated before
      // this.
      const Vec2 measured = (content->GetRect().GetAnchoredPosition() - m_PrevPosition) / dt;
      // Blends in about a sixth of the new reading at 60 frames per second, so one uneven frame
      // does not decide the speed at release.
      m_Velocity = Vec2::Lerp(m_Velocity, measured, std::min(1.0f, dt * 10));
    }
    if (!m_Horizontal) m_Velocity.x = 0;
    if (!m_Vertical) m_Velocity.y = 0;
  }
  const Rect view = GetViewBounds();
  const Rect bounds = GetContentBounds();
  const Vec2 now = content->GetRect().GetAnchoredPosition();
  // Bounds are compared as well, since a resized content or view changes the normalised position
  // without moving the content.
  const bool moved = now != m_PrevPosition || !(bounds == m_PrevContentBounds) || !(view == m_PrevViewBounds);
  m_PrevPosition = now;
  m_PrevContentBounds = bounds;
  m_PrevViewBounds = view;
  // The stored values are updated first, so a listener that scrolls again is noticed in the next
  // LateUpdate.
  if (moved) m_OnValueChanged.Invoke(GetNormalizedPosition());
}

float ScrollRect::GetNormalizedPosition(int axis) const {
  if (m_Content.Get() == nullptr) return 0;
  const Rect view = GetViewBounds();
  const Rect content = GetContentBounds();
  const float hidden = Size(content, axis) - Size(view, axis);
  // With nothing hidden there is no range to divide by, so the answer is one end or the other.
  if (hidden <= 0) return Min(view, axis) > Min(content, axis) ? 1.0f : 0.0f;
  // A view starting at -100 with size 200 over content starting at -300 with size 600 hides 400,
  // giving 200 / 400 = 0.5.
  return (Min(view, axis) - Min(content, axis)) / hidden;
}

Vec2 ScrollRect::GetNormalizedPosition() const { return {GetNormalizedPosition(0), GetNormalizedPosition(1)}; }

void ScrollRect::SetNormalizedPosition(Vec2 position) {
  SetNormalizedPosition(position.x, 0);
  SetNormalizedPosition(position.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  GameObject* content = m_Content.Get();
  // A NaN or infinite value would otherwise end up in the anchored position.
  if (content == nullptr || !std::isfinite(value)) return;
  EnsureLayout();
  const Rect view = GetViewBounds();
  const Rect bounds = GetContentBounds();
  const float hidden = Size(bounds, axis) - Size(view, axis);
  // For the same view and content, a value of 1 puts the content's start at -500, so the anchored
  // position drops by 200. Values outside 0 to 1 are not clamped and go past the ends.
  const float targetMin = Min(view, axis) - value * hidden;
  Vec2 anchored = content->GetRect().GetAnchoredPosition();
  const float next = Axis(anchored, axis) + targetMin - Min(bounds, axis);
  if (std::fabs(Axis(anchored, axis) - next) > 0.01f) {
    Axis(anchored, axis) = next;
    // Written directly rather than through SetContentAnchoredPosition, so an axis closed to
    // dragging can still be scrolled from code.
    content->GetRect().SetAnchoredPosition(anchored);
    Axis(m_Velocity, axis) = 0;
  }
}

void ScrollRect::BindFields(FieldBinder& binder) {
  Ref<GameObject> content, viewport;
  binder.Field("m_Content", content);
  binder.Field("m_Viewport", viewport);
  // Going through the setter also resets the drag state and the stored position.
  if (content) SetContent(content.Get());
  if (viewport) SetViewport(viewport.Get());
}

}  // namespace engine
