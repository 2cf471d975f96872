/*
 * Acts as a one-button dropdown: each click steps to the next option and the label shows the
 * current one. Changes pass through SetValueWithoutNotify, which clamps and redraws, while
 * SetValue adds the event. The index stays within the list, or at 0 when the list is empty.
 */
#include "level_editor/EditorOptionSelector.h"

#include <fmt/format.h>

#include "engine/assets/FieldBinder.h"

namespace meowt {

void EditorOptionSelector::BindFields(engine::FieldBinder& binder) {
  binder.Field("m_Button", m_Button);
  binder.Field("m_Label", m_Label);
  binder.Field("m_Format", m_Format);
}

void EditorOptionSelector::Awake() {
  if (engine::Button* button = m_Button.Get()) {
    const engine::Ref<EditorOptionSelector> self(this);
    button->GetOnClick().AddListener([self] {
      EditorOptionSelector* selector = self.Get();
      if (selector == nullptr || selector->m_Options.empty()) return;
      // Wraps at the end: with three options, index 2 goes to 3 % 3 = 0.
      selector->SetValue((selector->m_Value + 1) % static_cast<int>(selector->m_Options.size()));
    });
  }
  Refresh();
}

void EditorOptionSelector::SetOptions(std::vector<std::string> options) {
  m_Options = std::move(options);
  // Back to the first option without raising the event, so a caller that needs to react must do so
  // itself.
  m_Value = 0;
  Refresh();
}

void EditorOptionSelector::SetValue(int index) {
  const int before = m_Value;
  SetValueWithoutNotify(index);
  // Compared after clamping: with three options and index 2 selected, SetValue(9) ends at 2 again
  // and raises no event.
  if (m_Value != before) m_OnValueChanged.Invoke(m_Value);
}

void EditorOptionSelector::SetValueWithoutNotify(int index) {
  const int last = static_cast<int>(m_Options.size()) - 1;
  m_Value = last < 0 ? 0 : (index < 0 ? 0 : (index > last ? last : index));
  Refresh();
}

void EditorOptionSelector::Refresh() {
  engine::Label* label = m_Label.Get();
  if (label == nullptr) return;
  // The empty case is tested first because index 0 would be out of range there.
  const std::string option = m_Options.empty() ? std::string() : m_Options[static_cast<size_t>(m_Value)];
  try {
    // The pattern comes from a prefab field, so it can't be checked at compile time and a bad one
    // throws here.
    label->SetText(fmt::format(fmt::runtime(m_Format), option));
  } catch (const fmt::format_error&) {
    label->SetText(option);  // a broken format in the layout still shows the choice
  }
}

}  // namespace meowt
