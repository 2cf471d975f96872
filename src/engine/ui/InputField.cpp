/*
 * Edits a single line of UTF-8 text, counting the caret in code points and turning it into byte
 * offsets only where the string is cut. Typed text goes through Insert, while replaced text and
 * changed rules go through Assign; both pass it through Filter. The result reaches the text view,
 * the placeholder and the caret object through Refresh, and value listeners run after that. Focus
 * is tied to the selection in EventSystem, and selection events lead back into activation and
 * EndEdit, so m_Focused is switched before the selection changes.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/ITextInputService.h"
#include "engine/input/ITextView.h"
#include "engine/input/InputEvent.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8.h"
#include "engine/ui/EventSystem.h"

#include "engine/assets/FieldBinder.h"
#include "engine/input/ITextView.h"

namespace engine {
namespace {

constexpr double kBlinkPeriod = 1.0;  // caret shown for the first half of each period

// Newline and tab fall below 0x20, so line breaks in pasted text are dropped and the field stays
// on one line.
bool IsControl(char32_t cp) { return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0); }

}  // namespace

void InputField::SetText(std::string_view utf8) { Assign(utf8, true); }

void InputField::SetTextWithoutNotify(std::string_view utf8) { Assign(utf8, false); }

void InputField::Assign(std::string_view utf8, bool notify) {
  // The whole text is replaced, so it is filtered against an empty base: with a limit of 3,
  // "12345" becomes "123". The result is a separate string, which lets callers pass m_Text itself.
  const std::string next = Filter(
      utf8, std::string(), 0, m_CharacterLimit > 0 ? static_cast<std::size_t>(m_CharacterLimit) : std::numeric_limits<std::size_t>::max());
  m_Caret = std::min(m_Caret, Utf8::CountCodePoints(next));
  // An unchanged text stops here, so a listener that writes the same text back does not set off
  // another round of calls.
  if (next == m_Text) return;
  m_Text = next;
  m_Caret = std::min(m_Caret, Utf8::CountCodePoints(m_Text));
  Refresh();
  if (notify) NotifyValueChanged();
}

void InputField::SetCharacterLimit(int limit) {
  // A negative limit becomes 0, which means no limit.
  m_CharacterLimit = std::max(limit, 0);
  Assign(m_Text, true);
}

void InputField::SetDrawableOnly(bool on) {
  m_DrawableOnly = on;
  Assign(m_Text, true);
}

void InputField::SetContentType(ContentType type) {
  m_ContentType = type;
  // Filtering the field's own text again drops what the new type refuses: "a-1-2" becomes "-12"
  // under IntegerNumber. Listeners hear of it only if something was lost.
  Assign(m_Text, true);
}

void InputField::SetTextView(Component* textView) {
  // Null passes and detaches the view; a component of the wrong kind leaves the earlier view in
  // place.
  if (textView != nullptr && dynamic_cast<ITextView*>(textView) == nullptr) {
    Log::Error("InputField: the text view given does not implement ITextView");
    return;
  }
  m_TextView = textView;
  Refresh();
}

void InputField::SetPlaceholder(GameObject* placeholder) {
  m_Placeholder = placeholder;
  Refresh();
}

void InputField::SetCaret(GameObject* caret) {
  m_CaretObject = caret;
  Refresh();
}

void InputField::SetCaretPosition(std::size_t index) {
  // The clamp lets KeyRight ask for one past the end: with 3 code points and the caret at 3, a
  // request for 4 stays at 3.
  m_Caret = std::min(index, Utf8::CountCodePoints(m_Text));
  // Restarting the blink makes the caret visible at once after a move.
  m_BlinkStart = Time::UnscaledTime();
  Refresh();
}

std::string InputField::GetDisplayText() const {
  if (m_Composition.empty()) return m_Text;
  std::string shown = m_Text;
  // With "ab", the caret at 1 and a composition "xy", the field shows "axyb"; a composition caret
  // of 2 then gives a display caret of 3.
  shown.insert(Utf8::ByteOffset(m_Text, m_Caret), m_Composition);
  return shown;
}

std::size_t InputField::GetDisplayCaret() const { return m_Caret + m_CompositionCaret; }

void InputField::ActivateInputField() {
  if (m_Focused || !IsInteractable()) return;
  // Set before the selection changes, so the OnSelect that follows returns at the check above
  // instead of activating a second time.
  m_Focused = true;
  m_TextAtFocus = m_Text;
  m_Caret = Utf8::CountCodePoints(m_Text);
  m_Composition.clear();
  m_CompositionCaret = 0;
  m_BlinkStart = Time::UnscaledTime();
  // Selecting takes the selection from another field, which ends its editing (and stops
  // text entry) before this one starts it.
  const Ref<Component> self(this);
  if (EventSystem::GetSelected() != GetGameObject()) EventSystem::SetSelected(GetGameObject());
  // Handlers run by the selection change may destroy this field or end its editing; text entry
  // must not start in either case.
  if (!self.IsUsable() || !m_Focused) return;
  if (ITextInputService* service = EventSystem::GetTextInputService()) service->StartTextInput(GetPixelRect());
  Refresh();
}

void InputField::DeactivateInputField() { EndEdit(true); }

// Leaves the selection and the listeners alone, so OnDisable can share it with EndEdit. A
// composition not yet committed is discarded.
void InputField::DropFocus() {
  m_Focused = false;
  m_Composition.clear();
  m_CompositionCaret = 0;
  if (ITextInputService* service = EventSystem::GetTextInputService()) service->StopTextInput();
}

void InputField::EndEdit(bool notify) {
  if (!m_Focused) return;
  // Focus goes first: deselecting below leads to OnDeselect and back into EndEdit, which then
  // returns at once, so the end-edit listeners are called a single time.
  DropFocus();
  const Ref<Component> self(this);
  if (EventSystem::GetSelected() == GetGameObject()) EventSystem::SetSelected(nullptr);
  if (!self.IsUsable()) return;
  Refresh();
  if (notify) {
    const std::string text = m_Text;
    m_OnEndEdit.Invoke(text);
  }
}

void InputField::OnPointerClick(const PointerEventData& eventData) {
  if (!IsInteractable()) return;
  if (!m_Focused) {
    ActivateInputField();
    return;
  }
  // During a composition the caret stays put, because m_Caret is where the composition is
  // inserted.
  if (m_Composition.empty()) SetCaretPosition(NearestIndex(eventData.position));
}

void InputField::OnSelect() { ActivateInputField(); }

void InputField::OnDeselect() { EndEdit(true); }

void InputField::OnKeyDown(int key, bool /*repeat*/) {
  if (!m_Focused || !IsInteractable()) return;
  // While the IME composes, the keys belong to it.
  if (!m_Composition.empty()) return;
  const std::size_t count = Utf8::CountCodePoints(m_Text);
  switch (key) {
    case KeyLeft:
      if (m_Caret > 0) SetCaretPosition(m_Caret - 1);
      break;
    case KeyRight: SetCaretPosition(m_Caret + 1); break;
    case KeyHome: SetCaretPosition(0); break;
    case KeyEnd: SetCaretPosition(count); break;
    case KeyBackspace:
      if (m_Caret > 0) {
        // Stepping back first makes the caret the index to erase: in "abc" with the caret at 2, it
        // moves to 1, "b" goes and "ac" is left.
        --m_Caret;
        Erase(m_Caret);
      }
      break;
    case KeyDelete:
      if (m_Caret < count) Erase(m_Caret);
      break;
    case KeyReturn: EndEdit(true); break;
    case KeyEscape: {
      const Ref<Component> self(this);
      const std::string original = m_TextAtFocus;
      // Moved before Assign, so that the clamp and Refresh there leave the caret at the end of the
      // restored text.
      m_Caret = Utf8::CountCodePoints(original);
      Assign(original, true);
      // A value listener called by Assign may have destroyed the field.
      if (self.IsUsable()) EndEdit(true);
      break;
    }
    default: break;
  }
}

void InputField::OnTextInput(std::string_view utf8) {
  if (!m_Focused || !IsInteractable()) return;
  // The committed text takes the composition's place; if it were kept, Refresh would show both.
  m_Composition.clear();
  m_CompositionCaret = 0;
  Insert(utf8);
}

void InputField::OnTextEditing(std::string_view utf8, int caret) {
  if (!m_Focused || !IsInteractable()) return;
  // The composition is shown as it stands (it is not committed, so the limit waits for the commit).
  std::string composition;
  const std::string clean = Utf8::StripMalformed(utf8);
  for (std::size_t i = 0; i < clean.size();) {
    const std::size_t start = i;
    // Next moves i past one code point, so i - start is its length in bytes and the original bytes
    // are copied.
    if (!IsControl(Utf8::Next(clean, i))) composition.append(clean, start, i - start);
  }
  m_Composition = composition;
  // Negative carets become 0, and one beyond the cleaned composition is pulled back: 5 with 3 code
  // points gives 3.
  m_CompositionCaret = std::min<std::size_t>(static_cast<std::size_t>(std::max(caret, 0)), Utf8::CountCodePoints(m_Composition));
  m_BlinkStart = Time::UnscaledTime();
  Refresh();
}

std::size_t InputField::Room() const {
  if (m_CharacterLimit <= 0) return std::numeric_limits<std::size_t>::max();
  const std::size_t count = Utf8::CountCodePoints(m_Text);
  const auto limit = static_cast<std::size_t>(m_CharacterLimit);
  // Returning 0 at or above the limit keeps the unsigned subtraction from wrapping. A limit of 12
  // with 9 code points leaves 3.
  return count >= limit ? 0 : limit - count;
}

std::string InputField::Filter(std::string_view utf8, const std::string& base, std::size_t at, std::size_t room, bool* refused) const {
  const std::string clean = Utf8::StripMalformed(utf8);
  const bool baseHasMinus = !base.empty() && base[0] == '-';
  std::string out;
  std::size_t accepted = 0;
  // Reading stops once the room is used up, so an undrawable character beyond that point does not
  // set `refused`.
  for (std::size_t i = 0; i < clean.size() && accepted < room;) {
    const std::size_t start = i;
    const char32_t cp = Utf8::Next(clean, i);
    if (IsControl(cp)) continue;
    if (m_DrawableOnly && !FontLibrary::CanDraw(cp)) {
      if (refused != nullptr) *refused = true;
      continue;
    }
    if (m_ContentType == ContentType::IntegerNumber) {
      // Counts accepted code points, not those read, so a skipped character does not shift the
      // position. With "-3" as base, "5" is refused at 0 but accepted at 1, giving "-53".
      const std::size_t position = at + accepted;
      const bool digit = cp >= '0' && cp <= '9';
      const bool minus = cp == '-' && position == 0 && !baseHasMinus;
      // Nothing may go in front of a leading minus sign.
      if (!(digit || minus) || (position == 0 && baseHasMinus)) continue;
    }
    out.append(clean, start, i - start);
    ++accepted;
  }
  return out;
}

void InputField::Insert(std::string_view utf8) {
  bool refused = false;
  const std::string accepted = Filter(utf8, m_Text, m_Caret, Room(), &refused);
  if (refused) {
    const Ref<Component> self(this);
    m_OnRefused.Invoke();
    // A refused listener may destroy the field, so no member is touched before this check.
    if (!self.IsUsable()) return;
  }
  if (accepted.empty()) {
    // OnTextInput may just have cleared a composition that the view still shows.
    Refresh();
    return;
  }
  m_Text.insert(Utf8::ByteOffset(m_Text, m_Caret), accepted);
  m_Caret += Utf8::CountCodePoints(accepted);
  m_BlinkStart = Time::UnscaledTime();
  Refresh();
  NotifyValueChanged();
}

void InputField::Erase(std::size_t index) {
  // Both ends are byte offsets, so a code point goes as a whole: erasing index 1 of "aéb" removes
  // bytes 1 and 2.
  const std::size_t from = Utf8::ByteOffset(m_Text, index);
  const std::size_t to = Utf8::ByteOffset(m_Text, index + 1);
  if (from >= to) return;
  m_Text.erase(from, to - from);
  m_Caret = std::min(m_Caret, Utf8::CountCodePoints(m_Text));
  m_BlinkStart = Time::UnscaledTime();
  Refresh();
  NotifyValueChanged();
}

void InputField::NotifyValueChanged() {
  // Listeners get a copy, since one of them may set the text again and change m_Text during the
  // call.
  const std::string text = m_Text;
  m_OnValueChanged.Invoke(text);
}

ITextView* InputField::GetView() const {
  Component* c = m_TextView.Get();
  return c != nullptr && !c->IsDestroying() ? dynamic_cast<ITextView*>(c) : nullptr;
}

// The view must receive its text before PlaceCaret, because Label measures the text it holds to
// find the caret. The placeholder follows the shown text, so a composition alone hides it.
void InputField::Refresh() {
  const std::string shown = GetDisplayText();
  if (ITextView* view = GetView()) view->SetText(shown);
  if (GameObject* placeholder = m_Placeholder.Get(); placeholder != nullptr && !placeholder->IsDestroying())
    placeholder->SetActive(shown.empty());
  PlaceCaret();
}

void InputField::PlaceCaret() {
  GameObject* caret = m_CaretObject.Get();
  if (caret == nullptr || caret->IsDestroying()) return;
  // At 1.3 s after m_BlinkStart the remainder is 0.3 and the caret shows; at 1.7 s it is 0.7 and
  // the caret is hidden.
  const bool blinkOn = std::fmod(Time::UnscaledTime() - m_BlinkStart, kBlinkPeriod) < kBlinkPeriod / 2;
  caret->SetActive(m_Focused && blinkOn);
  Component* viewComponent = m_TextView.Get();
  ITextView* view = GetView();
  // A view that is not null also proves viewComponent is not null, as both come from the same
  // handle.
  if (!m_Focused || view == nullptr) return;
  const RectTransform& rect = viewComponent->GetRect();
  const Vec2 local{view->GetCaretLocalX(GetDisplayCaret()), rect.GetRect().Center().y};
  caret->GetRect().SetPosition(rect.LocalToWorld(local));
}

Rect InputField::GetPixelRect() const {
  const RectTransform& rect = GetRect();
  const Rect r = rect.GetRect();
  // Under a rotation, the extremes can lie at different corners, so all four are converted and the
  // box around them is taken.
  const Vec2 corners[4] = {{r.x, r.y}, {r.XMax(), r.y}, {r.x, r.YMax()}, {r.XMax(), r.YMax()}};
  Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vec2 hi{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  for (const Vec2& c : corners) {
    const Vec2 p = Screen::WorldToPixel(rect.LocalToWorld(c));
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

std::size_t InputField::NearestIndex(Vec2 worldPoint) const {
  ITextView* view = GetView();
  const std::size_t count = Utf8::CountCodePoints(m_Text);
  if (view == nullptr) return count;
  const float x = m_TextView.Get()->GetRect().WorldToLocal(worldPoint).x;
  std::size_t best = count;
  float bestDistance = std::numeric_limits<float>::max();
  // Runs to count inclusive, because the caret can stand after the last code point. With carets at
  // 0, 10 and 22 and x at 17, the distances are 17, 7 and 5, so index 2 wins; a tie keeps the
  // lower index.
  for (std::size_t i = 0; i <= count; ++i) {
    const float d = std::fabs(view->GetCaretLocalX(i) - x);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  Refresh();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  if (m_Focused) {
    // Switched off or destroyed mid-edit: the keyboard goes away, no listener is called
    // into a panel that is being torn down.
    DropFocus();
    // With focus already dropped, the OnDeselect this causes finds nothing to end and calls no
    // listener.
    if (EventSystem::GetSelected() == GetGameObject()) EventSystem::SetSelected(nullptr);
  }
  // The caret is a separate object and would otherwise stay as the last blink left it.
  if (GameObject* caret = m_CaretObject.Get(); caret != nullptr && !caret->IsDestroying()) caret->SetActive(false);
}

void InputField::Update() {
  Selectable::Update();
  if (m_Focused && !IsInteractable()) {
    EndEdit(true);
    // EndEdit calls listeners that may destroy the field, so nothing more is done with it in this
    // frame.
    return;
  }
  PlaceCaret();
}

void InputField::BindFields(FieldBinder& binder) {
  Ref<GameObject> text, placeholder, caret;
  binder.Field("m_TextComponent", text);
  binder.Field("m_Placeholder", placeholder);
  binder.Field("m_Caret", caret);
  if (GameObject* go = text.Get())
    for (const auto& c : go->GetComponents())
      if (dynamic_cast<ITextView*>(c.get()) != nullptr) {
        // The prefab names an object, while SetTextView needs a component: the first one that
        // implements ITextView is taken.
        SetTextView(c.get());
        break;
      }
  if (placeholder) SetPlaceholder(placeholder.Get());
  if (caret) SetCaret(caret.Get());
}

}  // namespace engine
