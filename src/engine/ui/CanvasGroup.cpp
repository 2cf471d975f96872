#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {
namespace {

template <class Fn>
void WalkGroups(const GameObject* object, Fn&& fn) {
  for (const GameObject* g = object; g != nullptr; g = g->GetParent()) {
    const CanvasGroup* group = g->GetComponent<CanvasGroup>();
    if (group == nullptr || !group->IsEnabled()) continue;
    if (!fn(*group)) return;
    if (group->GetIgnoreParentGroups()) return;
  }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* object) {
  float alpha = 1;
  WalkGroups(object, [&](const CanvasGroup& g) {
    alpha *= g.GetAlpha();
    return true;
  });
  return alpha;
}

bool CanvasGroup::IsInteractableAt(const GameObject* object) {
  bool result = true;
  WalkGroups(object, [&](const CanvasGroup& g) {
    if (!g.IsInteractable()) result = false;
    return result;
  });
  return result;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* object) {
  bool result = true;
  WalkGroups(object, [&](const CanvasGroup& g) {
    if (!g.GetBlocksRaycasts()) result = false;
    return result;
  });
  return result;
}

}  // namespace engine
