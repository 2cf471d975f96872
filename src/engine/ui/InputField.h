#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/input/ListenerList.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ITextView;

// A one-line text entry. A click focuses it: it becomes the selected object and turns the
// platform's text entry on (EventSystem's ITextInputService, with the field's rectangle for
// the IME). While focused it takes committed text, shows the IME composition at the caret
// without committing it, moves the caret (left, right, home, end) and deletes (backspace,
// delete) by code point. Return ends editing, Escape restores the text it had when focus
// came and ends editing, and a press anywhere outside the field ends editing. The
// character limit counts code points. The text is shown through a text component that
// implements ITextView (Label); the placeholder object shows while nothing is shown; the
// caret object is placed at the caret and blinks while focused.
//   field->SetTextView(label); field->SetPlaceholder(hint); field->SetCharacterLimit(12);
//   field->GetOnEndEdit().AddListener([](const std::string& name) { ... });
class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IKeyHandler,
                   public ITextInputHandler {
public:
  // Which characters the field accepts (control characters never).
  enum class ContentType {
    Standard,       // any text
    IntegerNumber,  // digits, with one leading minus sign
  };

  // The committed text (UTF-8).
  const std::string& GetText() const { return m_Text; }
  // Replaces the text (malformed UTF-8 dropped, filtered by the content type, cut to the
  // limit) and calls the value-changed listeners when it changed.
  void SetText(std::string_view utf8);
  // The same without calling listeners.
  void SetTextWithoutNotify(std::string_view utf8);
  // The most code points the text may hold; 0 = no limit. Setting it cuts the text to fit.
  int GetCharacterLimit() const { return m_CharacterLimit; }
  void SetCharacterLimit(int limit);
  // Which characters the field accepts (Standard by default).
  ContentType GetContentType() const { return m_ContentType; }
  // Sets the content type; the text is filtered again.
  void SetContentType(ContentType type);
  // Whether only characters the text face can draw are accepted (off by default): typed or
  // set text loses the rest (emoji, which would show as boxes), and the refused listeners
  // are called when typing brought some.
  bool IsDrawableOnly() const { return m_DrawableOnly; }
  void SetDrawableOnly(bool on);
  // Called when typed or committed text had characters the field refused as undrawable.
  ListenerList<>& GetOnRefused() { return m_OnRefused; }

  // The text component that shows the text (must implement ITextView; others are refused
  // with an error log). Held by handle: a destroyed label is simply no longer updated.
  void SetTextView(Component* textView);
  // Prefab fields: m_TextComponent (an object whose component shows the text), m_Placeholder, m_Caret.
  void BindFields(FieldBinder& binder) override;
  // The object shown while the field shows nothing (a hint label).
  void SetPlaceholder(GameObject* placeholder);
  // The object moved to the caret and blinked while focused (a thin image).
  void SetCaret(GameObject* caret);

  // Whether the field is being edited.
  bool IsFocused() const { return m_Focused; }
  // Focuses the field (selects it and starts text entry), caret at the end; nothing when it
  // is not interactable.
  void ActivateInputField();
  // Ends editing: text entry stops, the end-edit listeners are called.
  void DeactivateInputField();

  // The caret, in code points of the committed text.
  std::size_t GetCaretPosition() const { return m_Caret; }
  // Moves the caret (clamped to the text).
  void SetCaretPosition(std::size_t index);
  // The IME composition being typed (not part of the text), or empty.
  const std::string& GetComposition() const { return m_Composition; }
  // What the field shows: the text with the composition at the caret.
  std::string GetDisplayText() const;
  // The caret in code points of the shown text (inside the composition while composing).
  std::size_t GetDisplayCaret() const;

  // Called with the new text after each change of the committed text.
  ListenerList<const std::string&>& GetOnValueChanged() { return m_OnValueChanged; }
  // Called with the text when editing ends (Return, Escape, a press elsewhere, Deactivate).
  ListenerList<const std::string&>& GetOnEndEdit() { return m_OnEndEdit; }

  // Event handlers: a click focuses (or, when focused, places the caret); selection focuses,
  // deselection ends editing; keys and text edit while focused.
  void OnPointerClick(const PointerEventData& eventData) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnKeyDown(int key, bool repeat) override;
  void OnTextInput(std::string_view utf8) override;
  void OnTextEditing(std::string_view utf8, int caret) override;

  std::string_view GetTypeName() const override { return "InputField"; }

protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

private:
  // Keeps the characters the field accepts when inserted at code point `at` of `base`,
  // at most `room` of them.
  std::string Filter(std::string_view utf8, const std::string& base, std::size_t at, std::size_t room, bool* refused = nullptr) const;
  std::size_t Room() const;
  void Insert(std::string_view utf8);
  void Erase(std::size_t index);
  void Assign(std::string_view utf8, bool notify);
  void NotifyValueChanged();
  void EndEdit(bool notify);
  void DropFocus();
  void Refresh();
  void PlaceCaret();
  Rect GetPixelRect() const;
  std::size_t NearestIndex(Vec2 worldPoint) const;
  ITextView* GetView() const;

  std::string m_Text;
  std::string m_TextAtFocus;
  std::string m_Composition;
  std::size_t m_CompositionCaret = 0;
  std::size_t m_Caret = 0;
  int m_CharacterLimit = 0;
  ContentType m_ContentType = ContentType::Standard;
  bool m_Focused = false;
  bool m_DrawableOnly = false;
  double m_BlinkStart = 0;
  Ref<Component> m_TextView;
  Ref<GameObject> m_Placeholder;
  Ref<GameObject> m_CaretObject;
  ListenerList<const std::string&> m_OnValueChanged;
  ListenerList<const std::string&> m_OnEndEdit;
  ListenerList<> m_OnRefused;
};

}  // namespace engine
