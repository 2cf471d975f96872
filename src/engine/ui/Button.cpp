/*
 * Sends pointer clicks and Click() through the same interactable check into the virtual Press(),
 * which invokes the listeners.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData& /*eventData*/) {
  if (!IsInteractable()) return;
  Press();
}

bool Button::Click() {
  if (!IsInteractable()) return false;
  Press();
  return true;
}

void Button::Press() { m_OnClick.Invoke(); }

}  // namespace engine
