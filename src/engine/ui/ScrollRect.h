#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/ListenerList.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

// A scroll view: dragging inside the viewport moves the content (a direct child of the
// viewport) along the enabled axes. Released, the content keeps its speed and slows down
// by `decelerationRate` per second (the velocity is multiplied by rate^dt each frame), and
// at the ends it is either let out and pulled back (Elastic), stopped (Clamped) or free
// (Unrestricted). The viewport defaults to the scroll view's own object; it needs a raycast
// target (an Image) to catch drags on its empty parts, and usually a RectMask to clip.
// Normalised position: 0 shows the content's left / bottom end, 1 its right / top end.
// Runs on unscaled time, in LateUpdate.
//   scroll->SetContent(content); scroll->SetVertical(true); scroll->SetVerticalNormalizedPosition(1);
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
  // What happens when the content is moved past its ends.
  enum class MovementType { Unrestricted, Elastic, Clamped };

  // The moved object, or null.
  GameObject* GetContent() const { return m_Content.Get(); }
  // Sets the moved object (a direct child of the viewport); any gliding stops.
  void SetContent(GameObject* content);
  // Prefab fields: m_Content and m_Viewport (null: the scroll view's own object).
  void BindFields(FieldBinder& binder) override;
  // The viewport (the object itself unless set).
  GameObject* GetViewport() const;
  // Sets the viewport (null: the object itself).
  void SetViewport(GameObject* viewport);
  // Whether drags move the content along x (off by default).
  bool IsHorizontal() const { return m_Horizontal; }
  void SetHorizontal(bool on) { m_Horizontal = on; }
  // Whether drags move the content along y (on by default).
  bool IsVertical() const { return m_Vertical; }
  void SetVertical(bool on) { m_Vertical = on; }
  // What the ends do (Elastic by default).
  MovementType GetMovementType() const { return m_MovementType; }
  void SetMovementType(MovementType type) { m_MovementType = type; }
  // Seconds an elastic pull-back takes, roughly (0.1 by default).
  float GetElasticity() const { return m_Elasticity; }
  void SetElasticity(float seconds) { m_Elasticity = seconds; }
  // Whether released content keeps gliding (on by default).
  bool GetInertia() const { return m_Inertia; }
  void SetInertia(bool on) { m_Inertia = on; }
  // The fraction of the speed left after one second of gliding (0.135 by default).
  float GetDecelerationRate() const { return m_DecelerationRate; }
  void SetDecelerationRate(float rate) { m_DecelerationRate = Clamp01(rate); }

  // The content's speed in viewport units per second.
  Vec2 GetVelocity() const { return m_Velocity; }
  // Sets the speed (a programmatic fling).
  void SetVelocity(Vec2 velocity) { m_Velocity = velocity; }
  // Stops the gliding.
  void StopMovement() { m_Velocity = {}; }
  // Whether a drag is moving the content.
  bool IsDragging() const { return m_Dragging; }

  // The scroll position on both axes.
  Vec2 GetNormalizedPosition() const;
  // Scrolls at once to `position` on both axes (the content's layout runs first), stopping the glide.
  void SetNormalizedPosition(Vec2 position);
  // The scroll position along x.
  float GetHorizontalNormalizedPosition() const { return GetNormalizedPosition(0); }
  // Scrolls at once along x.
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
  // The scroll position along y (1 = top).
  float GetVerticalNormalizedPosition() const { return GetNormalizedPosition(1); }
  // Scrolls at once along y.
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

  // Called with the normalised position in LateUpdate when the content or its bounds moved.
  ListenerList<Vec2>& GetOnValueChanged() { return m_OnValueChanged; }

  // A press stops the glide; a drag moves the content from where the drag began.
  void OnInitializePotentialDrag(const PointerEventData& eventData) override;
  void OnBeginDrag(const PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;
  void OnEndDrag(const PointerEventData& eventData) override;

  std::string_view GetTypeName() const override { return "ScrollRect"; }

protected:
  void LateUpdate() override;
  void OnDisable() override;

private:
  float GetNormalizedPosition(int axis) const;
  void SetNormalizedPosition(float value, int axis);
  // The content's layout group (if any) lays out now, so that its size is current.
  void EnsureLayout() const;
  // The viewport's rectangle and the content's bounds, in viewport space.
  Rect GetViewBounds() const;
  Rect GetContentBounds() const;
  // How far the content, moved by `delta`, must move back to sit inside its ends.
  Vec2 CalculateOffset(Vec2 delta) const;
  Vec2 GetLocalCursor(Vec2 worldPoint) const;
  void SetContentAnchoredPosition(Vec2 position);

  Ref<GameObject> m_Content;
  Ref<GameObject> m_Viewport;
  bool m_Horizontal = false;
  bool m_Vertical = true;
  MovementType m_MovementType = MovementType::Elastic;
  float m_Elasticity = 0.1f;
  bool m_Inertia = true;
  float m_DecelerationRate = 0.135f;
  Vec2 m_Velocity{};
  bool m_Dragging = false;
  Vec2 m_PointerStartLocalCursor{};
  Vec2 m_ContentStartPosition{};
  Vec2 m_PrevPosition{};
  Rect m_PrevContentBounds{};
  Rect m_PrevViewBounds{};
  ListenerList<Vec2> m_OnValueChanged;
};

}  // namespace engine
