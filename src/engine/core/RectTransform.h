#pragma once

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// The rectangle transform every game object carries. Layout follows the usual UI rules:
// the object's rectangle is the parent's rectangle between the anchors plus `sizeDelta`;
// its pivot sits at the anchor reference point (the anchors interpolated by the pivot)
// plus `anchoredPosition`. Local space has its origin at the pivot, y up, in canvas units.
// A root object's parent rectangle is the canvas, centred on the world origin.
class RectTransform {
public:
  explicit RectTransform(GameObject& owner) : m_Owner(owner) {}

  Vec2 GetAnchorMin() const { return m_AnchorMin; }
  void SetAnchorMin(Vec2 v) { m_AnchorMin = v; }
  Vec2 GetAnchorMax() const { return m_AnchorMax; }
  void SetAnchorMax(Vec2 v) { m_AnchorMax = v; }
  // Sets both anchors to the same point.
  void SetAnchors(Vec2 min, Vec2 max) {
    m_AnchorMin = min;
    m_AnchorMax = max;
  }
  Vec2 GetPivot() const { return m_Pivot; }
  void SetPivot(Vec2 v) { m_Pivot = v; }
  Vec2 GetAnchoredPosition() const { return m_AnchoredPosition; }
  void SetAnchoredPosition(Vec2 v) { m_AnchoredPosition = v; }
  Vec2 GetSizeDelta() const { return m_SizeDelta; }
  void SetSizeDelta(Vec2 v) { m_SizeDelta = v; }
  // Depth along z (kept for positions read and written as 3D vectors).
  float GetLocalZ() const { return m_LocalZ; }
  void SetLocalZ(float z) { m_LocalZ = z; }
  // Rotation about z in degrees, counter-clockwise.
  float GetLocalRotationZ() const { return m_LocalRotationZ; }
  void SetLocalRotationZ(float degrees) { m_LocalRotationZ = degrees; }
  Vec3 GetLocalScale() const { return m_LocalScale; }
  void SetLocalScale(Vec3 s) { m_LocalScale = s; }

  // The parent's rectangle in the parent's local space (the canvas for a root object).
  Rect GetParentRect() const;
  // This object's size after anchoring.
  Vec2 GetSize() const;
  // This object's rectangle in its local space (origin at the pivot).
  Rect GetRect() const;
  // Sets the size along x (axis 0) or y (axis 1) keeping the anchors, as sizeDelta.
  void SetSizeWithCurrentAnchors(int axis, float size);
  // Sets the size on both axes keeping the anchors.
  void SetSize(Vec2 size);

  // The pivot's position in the parent's local space.
  Vec2 GetLocalPosition() const;
  // Moves the pivot to `p` in the parent's local space (changes anchoredPosition).
  void SetLocalPosition(Vec2 p);
  // The pivot's position in world (canvas) space.
  Vec2 GetPosition() const;
  // Moves the pivot to `p` in world space.
  void SetPosition(Vec2 p);
  // The pivot's world position with the local z.
  Vec3 GetPosition3() const { return {GetPosition(), m_LocalZ}; }

  // Local space → parent space.
  Affine GetLocalMatrix() const;
  // Local space → world space.
  Affine GetLocalToWorld() const;
  // World space → local space.
  Affine GetWorldToLocal() const { return GetLocalToWorld().Inverse(); }
  // A world point in this object's local space.
  Vec2 WorldToLocal(Vec2 world) const { return GetWorldToLocal().Apply(world); }
  // A local point in world space.
  Vec2 LocalToWorld(Vec2 local) const { return GetLocalToWorld().Apply(local); }
  // Whether a world point lies inside this object's rectangle.
  bool ContainsWorldPoint(Vec2 world) const;

  // The layout math on explicit values: the pivot's position in the parent's space and
  // the object's size, given the parent's rectangle.
  static void Layout(const Rect& parentRect, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta,
                     Vec2* localPosition, Vec2* size);

private:
  GameObject& m_Owner;
  Vec2 m_AnchorMin{0.5f, 0.5f};
  Vec2 m_AnchorMax{0.5f, 0.5f};
  Vec2 m_Pivot{0.5f, 0.5f};
  Vec2 m_AnchoredPosition{};
  Vec2 m_SizeDelta{100, 100};
  float m_LocalZ = 0;
  float m_LocalRotationZ = 0;
  Vec3 m_LocalScale = Vec3::One();
};

}  // namespace engine
