/*
 * Turns anchors, pivot, offset and size delta into a size, a pivot position and matrices, computed
 * afresh on each call with nothing cached. The size and position queries go through Layout with
 * the rectangle from GetParentRect, which asks the parent for its own, so a call climbs the
 * hierarchy up to the canvas. The size and position setters solve the same formula backwards and
 * store only m_SizeDelta or m_AnchoredPosition.
 */
#include "engine/core/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void RectTransform::Layout(const Rect& parentRect, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta,
                           Vec2* localPosition, Vec2* size) {
  const Vec2 parentSize{parentRect.width, parentRect.height};
  const Vec2 anchorSpan = (anchorMax - anchorMin).Scale(parentSize);
  // With a parent 200 wide, anchors 0 and 1 and a sizeDelta of -20 give 200 - 20 = 180; equal
  // anchors have no span, so sizeDelta is then the size itself.
  const Vec2 s = anchorSpan + sizeDelta;
  if (size != nullptr) *size = s;
  if (localPosition != nullptr) {
    const Vec2 anchorRef{parentRect.x + parentSize.x * Lerp(anchorMin.x, anchorMax.x, pivot.x),
                         parentRect.y + parentSize.y * Lerp(anchorMin.y, anchorMax.y, pivot.y)};
    *localPosition = anchorRef + anchoredPosition;
  }
}

Rect RectTransform::GetParentRect() const {
  if (const GameObject* parent = m_Owner.GetParent()) return parent->GetRect().GetRect();
  const Vec2 canvas = m_Owner.GetWorld().GetCanvasSize();
  return {-canvas.x / 2, -canvas.y / 2, canvas.x, canvas.y};
}

Vec2 RectTransform::GetSize() const {
  Vec2 size;
  Layout(GetParentRect(), m_AnchorMin, m_AnchorMax, m_Pivot, m_AnchoredPosition, m_SizeDelta, nullptr, &size);
  return size;
}

Rect RectTransform::GetRect() const {
  const Vec2 s = GetSize();
  // With the pivot as origin, a width of 100 and a pivot of 0.25 run from x = -25 to 75.
  return {-m_Pivot.x * s.x, -m_Pivot.y * s.y, s.x, s.y};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  const Rect parent = GetParentRect();
  if (axis == 0)
    m_SizeDelta.x = size - (m_AnchorMax.x - m_AnchorMin.x) * parent.width;
  else
    m_SizeDelta.y = size - (m_AnchorMax.y - m_AnchorMin.y) * parent.height;
}

void RectTransform::SetSize(Vec2 size) {
  SetSizeWithCurrentAnchors(0, size.x);
  SetSizeWithCurrentAnchors(1, size.y);
}

Vec2 RectTransform::GetLocalPosition() const {
  Vec2 p;
  Layout(GetParentRect(), m_AnchorMin, m_AnchorMax, m_Pivot, m_AnchoredPosition, m_SizeDelta, &p, nullptr);
  return p;
}

void RectTransform::SetLocalPosition(Vec2 p) {
  Vec2 zeroOffset;
  // An anchored position of zero yields the bare anchor reference point; the distance from there
  // to p is the offset to store.
  Layout(GetParentRect(), m_AnchorMin, m_AnchorMax, m_Pivot, {}, m_SizeDelta, &zeroOffset, nullptr);
  m_AnchoredPosition = p - zeroOffset;
}

Vec2 RectTransform::GetPosition() const {
  const GameObject* parent = m_Owner.GetParent();
  const Vec2 local = GetLocalPosition();
  return parent != nullptr ? parent->GetRect().LocalToWorld(local) : local;
}

void RectTransform::SetPosition(Vec2 p) {
  const GameObject* parent = m_Owner.GetParent();
  SetLocalPosition(parent != nullptr ? parent->GetRect().WorldToLocal(p) : p);
}

Affine RectTransform::GetLocalMatrix() const { return Affine::TRS(GetLocalPosition(), m_LocalRotationZ, {m_LocalScale.x, m_LocalScale.y}); }

Affine RectTransform::GetLocalToWorld() const {
  const GameObject* parent = m_Owner.GetParent();
  const Affine local = GetLocalMatrix();
  // The parent's matrix stands on the left so that the local one applies first.
  return parent != nullptr ? parent->GetRect().GetLocalToWorld() * local : local;
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const { return GetRect().Contains(WorldToLocal(world)); }

}  // namespace engine
