#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData& /*eventData*/) {
  if (!IsInteractable()) return;
  Press();
}

void Button::Press() { m_OnClick.Invoke(); }

}  // namespace engine
