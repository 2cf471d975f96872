#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/ListenerList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace meowt {

// A compact choice among a few options (the editor's cat size): a button that shows the
// chosen option through `m_Format` ("{0}" is the option's text) and steps to the next option,
// wrapping, on each click. Owned by the screen it sits on.
class EditorOptionSelector : public engine::Component {
public:
  // Replaces the options and chooses the first one, without calling listeners.
  void SetOptions(std::vector<std::string> options);
  // The options, in order.
  const std::vector<std::string>& GetOptions() const { return m_Options; }
  // The index of the chosen option (0 when there are none).
  int GetValue() const { return m_Value; }
  // Chooses option `index` (clamped) and calls the listeners when the choice changed.
  void SetValue(int index);
  // Chooses option `index` (clamped) without calling listeners.
  void SetValueWithoutNotify(int index);
  // Called with the new index after each change made by a click or SetValue.
  engine::ListenerList<int>& GetOnValueChanged() { return m_OnValueChanged; }

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "EditorOptionSelector"; }

  // Prefab fields: the button that steps the choice, the label that shows it, and its format.
  engine::Ref<engine::Button> m_Button;
  engine::Ref<engine::Label> m_Label;
  std::string m_Format = "{0}";

protected:
  void Awake() override;

private:
  void Refresh();

  std::vector<std::string> m_Options;
  int m_Value = 0;
  engine::ListenerList<int> m_OnValueChanged;
};

}  // namespace meowt
