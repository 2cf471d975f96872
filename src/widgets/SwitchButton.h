#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

namespace meowt {

// An on/off switch: shows its "on" or its "off" look (two child objects from the layout).
// A tap flips it and calls onValueChanged; SetIsOn changes the look without asking anyone.
class SwitchButton : public engine::Component, public engine::IPointerClickHandler {
public:
  bool IsOn() const { return m_IsOn; }
  // Shows the look for `on` (no callback).
  void SetIsOn(bool on);
  // Called with the new state after a tap.
  std::function<void(bool)> onValueChanged;

  void OnPointerClick(const engine::PointerEventData& data) override;
  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "SwitchButton"; }

protected:
  void Awake() override { SetIsOn(m_IsOn); }

private:
  engine::Ref<engine::GameObject> m_On;
  engine::Ref<engine::GameObject> m_Off;
  bool m_IsOn = true;
};

}  // namespace meowt
