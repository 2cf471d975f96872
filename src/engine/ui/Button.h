#pragma once

#include "engine/core/Object.h"
#include "engine/input/ListenerList.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A pressable control: a click (down and up on it, no drag) calls its listeners when the
// button is interactable; a button that is not takes the click and does nothing, so the
// click never falls through to what lies below. A touch-effect button derives from it and
// overrides OnPointerDown / OnPointerUp (calling the base) for its press feedback, or Press
// for a click guard.
//   button->GetOnClick().AddListener([] { ... });
class Button : public Selectable, public IPointerClickHandler {
public:
  // The click listeners (add, remove, clear); they run in the order they were added.
  ListenerList<>& GetOnClick() { return m_OnClick; }

  // Calls Press() when the button is interactable (checked at the click, so a panel that
  // starts closing between down and up takes no click).
  void OnPointerClick(const PointerEventData& eventData) override;
  // Clicks the button without a pointer (a key that stands for it): Press() when it is
  // interactable; whether it was.
  bool Click();

  std::string_view GetTypeName() const override { return "Button"; }

protected:
  // Invokes the click listeners.
  virtual void Press();

private:
  ListenerList<> m_OnClick;
};

// Wires `button` (when bound) to call `method` on `owner` for as long as the owner lives: a
// click after the owner was destroyed does nothing.
template <class T>
void BindClick(const Ref<Button>& button, T* owner, void (T::*method)()) {
  Button* b = button.Get();
  if (b == nullptr) return;
  b->GetOnClick().AddListener([self = Ref<T>(owner), method] {
    if (T* o = self.Get()) (o->*method)();
  });
}

}  // namespace engine
