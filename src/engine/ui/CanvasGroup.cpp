/*
 * Works out what an object inherits from the groups on it and above it. The two flags are cached
 * per object with the world's inherited version, and a setter that really changes a flag calls
 * NoteChange() so that they are worked out again. Alpha is multiplied afresh on each call, so
 * changing it needs no such notice.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// The group that counts on `object`: its first one, when enabled (a disabled first group
// hides any further ones, as the renderer treats them).
const CanvasGroup* OwnGroup(const GameObject* object) {
  const CanvasGroup* group = object->GetComponent<CanvasGroup>();
  return group != nullptr && group->IsEnabled() ? group : nullptr;
}

// The inherited state of `object`, from its cache or worked out from its parent's.
const GameObject::InheritedGroupState& Inherited(const GameObject* object) {
  GameObject::InheritedGroupState& cache = object->GetInheritedGroupCache();
  const std::uint64_t version = object->GetWorld().GetInheritedVersion();
  if (cache.version == version) return cache;
  bool interactable = true, blocks = true;
  const CanvasGroup* group = OwnGroup(object);
  // A root, or an object whose enabled group ignores its parents, starts from true for both flags.
  // Otherwise the recursion also refreshes the parent's cache, which siblings then reuse.
  if ((group == nullptr || !group->GetIgnoreParentGroups()) && object->GetParent() != nullptr) {
    const GameObject::InheritedGroupState& parent = Inherited(object->GetParent());
    interactable = parent.interactable;
    blocks = parent.blocksRaycasts;
  }
  // A group can only take away: under a non-interactable parent, an interactable group still
  // yields false.
  if (group != nullptr) {
    interactable = interactable && group->IsInteractable();
    blocks = blocks && group->GetBlocksRaycasts();
  }
  cache.interactable = interactable;
  cache.blocksRaycasts = blocks;
  cache.version = version;
  return cache;
}

}  // namespace

void CanvasGroup::NoteChange() {
  if (GameObject* object = GetGameObject()) object->GetWorld().NoteInheritedChange();
}

void CanvasGroup::SetInteractable(bool on) {
  if (m_Interactable == on) return;
  m_Interactable = on;
  NoteChange();
}

void CanvasGroup::SetBlocksRaycasts(bool on) {
  if (m_BlocksRaycasts == on) return;
  m_BlocksRaycasts = on;
  NoteChange();
}

void CanvasGroup::SetIgnoreParentGroups(bool on) {
  if (m_IgnoreParentGroups == on) return;
  m_IgnoreParentGroups = on;
  NoteChange();
}

float CanvasGroup::EffectiveAlpha(const GameObject* object) {
  float alpha = 1;
  for (const GameObject* g = object; g != nullptr; g = g->GetParent()) {
    const CanvasGroup* group = OwnGroup(g);
    if (group == nullptr) continue;
    alpha *= group->GetAlpha();
    // Checked after the multiplication, so the ignoring group's own alpha still counts: 0.5 here
    // under a parent's 0.4 gives 0.5, not 0.2.
    if (group->GetIgnoreParentGroups()) break;
  }
  return alpha;
}

bool CanvasGroup::IsInteractableAt(const GameObject* object) { return object == nullptr || Inherited(object).interactable; }

bool CanvasGroup::BlocksRaycastsAt(const GameObject* object) { return object == nullptr || Inherited(object).blocksRaycasts; }

}  // namespace engine
