/*
 * Derives one visual state from the interactable flag, the canvas groups and two pointer flags.
 * Pointer events and flag changes recompute it at once, and Update does so each frame.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
  if (m_Interactable == interactable) return;
  m_Interactable = interactable;
  RefreshState();
}

bool Selectable::IsInteractable() const { return m_Interactable && IsActiveAndEnabled() && CanvasGroup::IsInteractableAt(GetGameObject()); }

void Selectable::OnPointerDown(const PointerEventData& /*eventData*/) {
  m_PointerDown = true;
  RefreshState();
}

void Selectable::OnPointerUp(const PointerEventData& /*eventData*/) {
  m_PointerDown = false;
  RefreshState();
}

void Selectable::OnPointerEnter(const PointerEventData& /*eventData*/) {
  m_PointerInside = true;
  RefreshState();
}

void Selectable::OnPointerExit(const PointerEventData& /*eventData*/) {
  m_PointerInside = false;
  RefreshState();
}

void Selectable::OnStateChanged(State /*previous*/, State /*current*/) {}

// Set without the callback; OnDisable leaves the old state in place, so it is worked out afresh
// here.
void Selectable::OnEnable() { m_State = ComputeState(); }

void Selectable::OnDisable() {
  // A control switched off mid-press must not come back looking pressed.
  m_PointerDown = false;
  m_PointerInside = false;
}

void Selectable::Update() { RefreshState(); }

Selectable::State Selectable::ComputeState() const {
  if (!IsInteractable()) return State::Disabled;
  // Holding the press and sliding off gives Normal; sliding back on gives Pressed again.
  if (m_PointerDown && m_PointerInside) return State::Pressed;
  if (m_PointerInside) return State::Highlighted;
  return State::Normal;
}

void Selectable::RefreshState() {
  const State next = ComputeState();
  if (next == m_State) return;
  const State previous = m_State;
  // Stored before the callback, so an override that calls GetState or RefreshState already sees
  // the new state.
  m_State = next;
  OnStateChanged(previous, next);
}

}  // namespace engine
