#pragma once

#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Controls a whole subtree: its opacity (multiplied down the tree), whether its controls
// are interactable and whether it catches pointer input. A group with ignoreParentGroups
// stops the walk up to further groups. What an object inherits (interactable, blocks
// raycasts) is cached on the object and worked out again only after a group, the tree or a
// destruction changed something (World::GetInheritedVersion), so the per-frame questions of
// every button cost no walk up the tree.
class CanvasGroup : public Component {
public:
  CanvasGroup() : Component(DrawRole::Group) {}

  float GetAlpha() const { return m_Alpha; }
  void SetAlpha(float alpha) { m_Alpha = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha); }
  bool IsInteractable() const { return m_Interactable; }
  void SetInteractable(bool on);
  bool GetBlocksRaycasts() const { return m_BlocksRaycasts; }
  void SetBlocksRaycasts(bool on);
  bool GetIgnoreParentGroups() const { return m_IgnoreParentGroups; }
  void SetIgnoreParentGroups(bool on);

  // The product of the alphas of the enabled groups on `object` and its ancestors.
  static float EffectiveAlpha(const GameObject* object);
  // False when an enabled group on `object` or an ancestor is not interactable.
  static bool IsInteractableAt(const GameObject* object);
  // False when an enabled group on `object` or an ancestor does not block raycasts.
  static bool BlocksRaycastsAt(const GameObject* object);

  std::string_view GetTypeName() const override { return "CanvasGroup"; }

protected:
  void OnEnabledChanged() override { NoteChange(); }

private:
  void NoteChange();

  float m_Alpha = 1;
  bool m_Interactable = true;
  bool m_BlocksRaycasts = true;
  bool m_IgnoreParentGroups = false;
};

}  // namespace engine
