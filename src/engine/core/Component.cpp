/*
 * Brings a component's lifecycle hooks into line with its flags, and passes its routines to the
 * world's runner with the component as owner.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

RectTransform& Component::GetRect() const { return m_GameObject->GetRect(); }

bool Component::IsActiveAndEnabled() const {
  return m_Enabled && m_GameObject != nullptr && m_GameObject->IsActiveInHierarchy() && !IsDestroying();
}

void Component::SetEnabled(bool enabled) {
  if (m_Enabled == enabled) return;
  m_Enabled = enabled;
  OnEnabledChanged();
  SyncLifecycle();
}

void Component::SyncLifecycle() {
  if (m_GameObject == nullptr || m_AwakePending || IsDestroying()) return;
  const bool active = m_GameObject->IsActiveInHierarchy();
  // Only an inactive object stops the routines; disabling just the component leaves them running.
  if (!active) m_GameObject->GetWorld().GetRoutines().StopOwner(this);
  if (active && !m_Awoken) {
    m_Awoken = true;
    // Awake may destroy this component, so the reference is checked before any member is touched
    // again.
    const Ref<Component> self(this);
    Awake();
    if (!self.IsUsable()) return;
  }
  // The flags are read afresh because Awake may have changed them.
  const bool shouldLive = m_Awoken && m_Enabled && m_GameObject->IsActiveInHierarchy() && !IsDestroying();
  if (shouldLive && !m_Live) {
    // Set before the hook, so a nested SyncLifecycle from inside OnEnable doesn't run it twice.
    m_Live = true;
    OnEnable();
  } else if (!shouldLive && m_Live) {
    m_Live = false;
    OnDisable();
  }
}

RoutineHandle Component::StartRoutine(Routine routine) { return m_GameObject->GetWorld().GetRoutines().Start(this, std::move(routine)); }

void Component::StopRoutine(const RoutineHandle& handle) { handle.Stop(); }

void Component::StopAllRoutines() { m_GameObject->GetWorld().GetRoutines().StopOwner(this); }

}  // namespace engine
