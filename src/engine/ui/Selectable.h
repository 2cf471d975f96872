#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

// The base of controls the player presses (Button, InputField): an interactable flag,
// combined with the canvas groups above (a closing panel's group turns its controls off),
// and the pointer state that derived classes show. Visual transitions are the derived
// class's business: override OnStateChanged.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
  // What the control looks like it is doing.
  enum class State { Normal, Highlighted, Pressed, Disabled };

  // The control's own interactable flag (on by default).
  bool GetInteractable() const { return m_Interactable; }
  // Sets the own flag; the state follows at once.
  void SetInteractable(bool interactable);
  // Whether the control takes input now: its own flag, every canvas group above, and
  // active and enabled.
  bool IsInteractable() const;
  // The current state (refreshed when the pointer or the flag changes, and every frame for
  // the canvas groups).
  State GetState() const { return m_State; }
  // Whether a pointer is held down on the control.
  bool IsPointerDown() const { return m_PointerDown; }

  // Pointer hooks, called whether or not the control is interactable; a derived class that
  // overrides one calls the base to keep the state right.
  void OnPointerDown(const PointerEventData& eventData) override;
  void OnPointerUp(const PointerEventData& eventData) override;
  void OnPointerEnter(const PointerEventData& eventData) override;
  void OnPointerExit(const PointerEventData& eventData) override;

  std::string_view GetTypeName() const override { return "Selectable"; }

protected:
  // Called when the state changes (not for the first state at enable; read GetState there).
  virtual void OnStateChanged(State previous, State current);
  // Derived classes overriding these call the base.
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // Recomputes the state and calls OnStateChanged when it changed.
  void RefreshState();

private:
  State ComputeState() const;

  bool m_Interactable = true;
  bool m_PointerDown = false;
  bool m_PointerInside = false;
  State m_State = State::Normal;
};

}  // namespace engine
