/*
 * Keeps one flag and two objects in step: SetIsOn stores the flag and shows exactly one look,
 * skipping a missing object.
 */
#include "widgets/SwitchButton.h"

#include "engine/assets/FieldBinder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace meowt {

void SwitchButton::SetIsOn(bool on) {
  m_IsOn = on;
  if (engine::GameObject* go = m_On.Get()) go->SetActive(on);
  if (engine::GameObject* go = m_Off.Get()) go->SetActive(!on);
}

void SwitchButton::OnPointerClick(const engine::PointerEventData&) {
  if (!engine::CanvasGroup::IsInteractableAt(GetGameObject())) return;
  SetIsOn(!m_IsOn);
  // Runs after the flip, so a handler reading IsOn sees the new state.
  if (onValueChanged) onValueChanged(m_IsOn);
}

void SwitchButton::BindFields(engine::FieldBinder& binder) {
  binder.Field("m_On", m_On);
  binder.Field("m_Off", m_Off);
  binder.Field("m_IsOn", m_IsOn);
}

}  // namespace meowt
