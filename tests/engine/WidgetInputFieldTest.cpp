/*
 * Runs an input field against a fake label and a fake text input service, covering focus, typing,
 * composition, caret keys, content filtering and teardown. Taps, text and keys are scripted and
 * handled in the next frame; the field then updates its text, label, placeholder and caret and
 * calls its listeners. The fixture collects the listeners' strings in two lists, and the service
 * fake counts starts and stops, so tests can check what was reported as well as the final text.
 * Typing needs focus first, which is why most tests begin with Focus.
 */
#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "engine/core/Log.h"
#include "engine/input/ITextInputService.h"
#include "engine/input/ITextView.h"
#include "engine/input/InputQueue.h"
#include "engine/input/SdlTextInputService.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"

using namespace engine;

namespace {

// A label stand-in: keeps the text; every code point is 10 units wide from the left edge.
class FakeTextView : public Component, public ITextView {
public:
  void SetText(std::string_view utf8) override { text = std::string(utf8); }
  // A fixed width makes caret places computable: with the left edge at −300, index 3 is at −300 +
  // 30 = −270.
  float GetCaretLocalX(std::size_t index) const override { return GetRect().GetRect().x + 10.0f * static_cast<float>(index); }
  std::string text;
};

// Records calls in place of a platform keyboard. The flag reflects the latest call, so a stop
// arriving after a start would leave it false, while the counters reveal needless restarts.
class FakeTextInput : public ITextInputService {
public:
  void StartTextInput(const Rect& pixelRect) override {
    active = true;
    ++starts;
    rect = pixelRect;
  }
  void StopTextInput() override {
    active = false;
    ++stops;
  }
  bool IsActive() const override { return active; }
  bool active = false;
  int starts = 0;
  int stops = 0;
  Rect rect;
};

class WidgetInputFieldTest : public meowt::test::InputTest {
protected:
  void SetUp() override {
    InputTest::SetUp();
    EventSystem::SetTextInputService(&service);
    // Fills the canvas, so that a tap outside the field has something to land on.
    Box("Background", {0, 0}, {1080, 1920});
    GameObject* go = Box("Name", {0, 200}, {600, 100});
    field = go->AddComponent<InputField>();
    GameObject* text = GameObject::Create("Text", go);
    // Stretched over the whole field with no size difference, so the label's left edge is the
    // field's own, at x −300, and caret positions can be worked out from it.
    text->GetRect().SetAnchors({0, 0}, {1, 1});
    text->GetRect().SetSizeDelta({0, 0});
    view = text->AddComponent<FakeTextView>();
    placeholder = GameObject::Create("Placeholder", go);
    caret = GameObject::Create("Caret", go);
    caret->GetRect().SetSizeDelta({4, 60});
    field->SetTextView(view);
    field->SetPlaceholder(placeholder);
    field->SetCaret(caret);
    field->GetOnValueChanged().AddListener([this](const std::string& s) { changes.push_back(s); });
    field->GetOnEndEdit().AddListener([this](const std::string& s) { ends.push_back(s); });
  }
  void Focus() {
    ScriptedInput::TapOn(field->GetGameObject());
    Frame();
    // A fatal assertion in a helper leaves the helper alone; the calling test carries on after a
    // failure here.
    ASSERT_TRUE(field->IsFocused());
  }
  void Type(std::string_view text) {
    ScriptedInput::TypeText(text);
    Frame();
  }
  void Key(int key) {
    ScriptedInput::PressKey(key);
    Frame();
  }

  FakeTextInput service;
  InputField* field = nullptr;
  FakeTextView* view = nullptr;
  GameObject* placeholder = nullptr;
  GameObject* caret = nullptr;
  std::vector<std::string> changes;
  std::vector<std::string> ends;
};

TEST_F(WidgetInputFieldTest, ClickFocusesAndStartsTextInputOverTheField) {
  EXPECT_TRUE(placeholder->IsActiveSelf());
  EXPECT_FALSE(caret->IsActiveSelf());
  Type("ignored");  // not focused yet
  EXPECT_EQ(field->GetText(), "");
  Focus();
  EXPECT_EQ(EventSystem::GetSelected(), field->GetGameObject());
  // The canvas is 1080 × 1920 units shown at half size, with y pointing up from the centre. The
  // field's left edge is (540 − 300) / 2 = 120 pixels and its top edge (960 − 250) / 2 = 355
  // pixels from the top.
  EXPECT_EQ(service.starts, 1);
  // 600 × 100 units at (0, 200) is 300 × 50 pixels whose top-left is (120, 355).
  EXPECT_EQ(service.rect, (Rect{120, 355, 300, 50}));
  EXPECT_TRUE(caret->IsActiveSelf());
  Type("Mia");
  EXPECT_EQ(field->GetText(), "Mia");
  EXPECT_EQ(view->text, "Mia");
  EXPECT_FALSE(placeholder->IsActiveSelf());
  EXPECT_EQ(changes, (std::vector<std::string>{"Mia"}));
  // The caret sits after the third character: 30 units right of the text's left edge.
  EXPECT_NEAR(caret->GetRect().GetPosition().x, -300 + 30, 1e-3);
  EXPECT_NEAR(caret->GetRect().GetPosition().y, 200, 1e-3);
}

TEST_F(WidgetInputFieldTest, CharacterLimitCountsCodePoints) {
  struct Case {
    const char* name;
    int limit;
    std::vector<std::string> typed;
    std::string expected;
  };
  // A limit of 0 means none. In the mixed case the first two inputs use up all four places, so "c"
  // is refused. The malformed literal is written in pieces because a hex escape swallows the hex
  // digits after it: "\xfe" directly followed by "b" would be read as one escape.
  const std::vector<Case> cases = {
      {"latin cut at the limit", 5, {"abcdefg"}, "abcde"},
      {"chinese counts characters, not bytes", 3, {"你好世界"}, "你好世"},
      {"mixed, over several inputs", 4, {"a你", "好b", "c"}, "a你好b"},
      {"no limit", 0, {"一二三四五六七八九十"}, "一二三四五六七八九十"},
      {"controls dropped, not counted", 3, {"a\nb\tc"}, "abc"},
      {"malformed bytes dropped",
       10,
       {"a\xff\xfe"
        "b\xe4\xbd"
        "c"},
       "abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Ends the previous case's editing, so that Focus starts a new session on an emptied field
    // instead of tapping one that is already focused.
    field->DeactivateInputField();
    field->SetText("");
    field->SetCharacterLimit(c.limit);
    Focus();
    for (const auto& t : c.typed) Type(t);
    EXPECT_EQ(field->GetText(), c.expected);
  }
  field->SetText("");
  field->SetCharacterLimit(2);
  field->SetText("喵喵喵");
  EXPECT_EQ(field->GetText(), "喵喵") << "text set by code obeys the limit too";
  field->SetCharacterLimit(1);
  EXPECT_EQ(field->GetText(), "喵") << "lowering the limit cuts the text";
}

TEST_F(WidgetInputFieldTest, ImeCompositionShowsAtTheCaretWithoutCommitting) {
  field->SetCharacterLimit(4);
  Focus();
  Type("ab");
  Key(KeyLeft);  // caret between a and b
  // Drops the entry made by typing "ab", so that the list shows just what composing and committing
  // report.
  changes.clear();
  ScriptedInput::ComposeText("ni", 2);
  Frame();
  EXPECT_EQ(field->GetText(), "ab");
  EXPECT_EQ(field->GetDisplayText(), "anib");
  EXPECT_EQ(view->text, "anib");
  // The caret index 1 plus 2 code points into the composition gives 3 in the displayed text; the
  // committed text and its caret stay as they were.
  EXPECT_EQ(field->GetDisplayCaret(), 3u);
  EXPECT_TRUE(changes.empty()) << "a composition is not a change of the text";
  Key(KeyBackspace);  // belongs to the IME while it composes
  EXPECT_EQ(field->GetText(), "ab");
  ScriptedInput::ComposeText("你好世", 3);  // longer than the room left: shown anyway
  Frame();
  EXPECT_EQ(view->text, "a你好世b");
  // Commit and end of composition are handled in one frame. "ab" leaves room for 2 of 4
  // characters, so "你好" goes in at index 1, the caret moves to 3, and one change is reported.
  ScriptedInput::TypeText("你好世");
  ScriptedInput::ComposeText("", 0);
  Frame();
  EXPECT_EQ(field->GetText(), "a你好b") << "the commit obeys the limit";
  EXPECT_EQ(field->GetComposition(), "");
  EXPECT_EQ(field->GetCaretPosition(), 3u);
  EXPECT_EQ(changes, (std::vector<std::string>{"a你好b"}));
}

// The browser page's input-method bridge hands its text in through SdlTextInputService: a
// composition shows with the caret at its end (counted in code points), the commit lands in the
// text, an empty commit is nothing, and an empty composition ends it.
TEST_F(WidgetInputFieldTest, TextFromOutsideSdlReachesTheFocusedFieldAsSdlTextWould) {
  Focus();
  Type("a");
  SdlTextInputService::DeliverComposition("mi咪");
  Frame();
  EXPECT_EQ(field->GetText(), "a");
  EXPECT_EQ(view->text, "ami咪");
  // One character before the composition plus its three code points; counted in bytes, "mi咪" would
  // give 5 instead of 3.
  EXPECT_EQ(field->GetDisplayCaret(), 4u);
  SdlTextInputService::DeliverCommitted("咪咪");
  SdlTextInputService::DeliverComposition("");
  SdlTextInputService::DeliverCommitted("");
  Frame();
  EXPECT_EQ(field->GetText(), "a咪咪");
  EXPECT_EQ(field->GetComposition(), "");
  EXPECT_EQ(field->GetCaretPosition(), 3u);
  // Two entries for two real changes: neither the composition nor the empty commit adds one.
  EXPECT_EQ(changes, (std::vector<std::string>{"a", "a咪咪"}));
}

TEST_F(WidgetInputFieldTest, CaretKeysAndDeletionWorkByCodePoint) {
  struct Step {
    int key;
    std::string text;
    std::size_t caret;
  };
  Focus();
  Type("猫a咪");  // caret at 3
  // The steps build on each other, each starting from the text and caret the one before left.
  // Deleting at either end, or moving right in an empty field, must change nothing.
  const Step steps[] = {
      {KeyBackspace, "猫a", 2},                                                  // a Chinese character is deleted whole
      {KeyLeft, "猫a", 1},      {KeyBackspace, "a", 0}, {KeyBackspace, "a", 0},  // nothing before the caret
      {KeyEnd, "a", 1},         {KeyDelete, "a", 1},                             // nothing after it
      {KeyHome, "a", 0},        {KeyDelete, "", 0},     {KeyRight, "", 0},
  };
  for (const Step& s : steps) {
    Key(s.key);
    EXPECT_EQ(field->GetText(), s.text) << "key " << s.key;
    EXPECT_EQ(field->GetCaretPosition(), s.caret) << "key " << s.key;
  }
  Type("喵喵");
  Key(KeyHome);
  Type("小");
  EXPECT_EQ(field->GetText(), "小喵喵");
  EXPECT_EQ(field->GetCaretPosition(), 1u);
  EXPECT_TRUE(placeholder->IsActiveSelf() == false);
}

TEST_F(WidgetInputFieldTest, ReturnEscapeAndAPressElsewhereEndEditing) {
  Focus();
  Type("Tom");
  Key(KeyReturn);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(EventSystem::GetSelected(), nullptr);
  EXPECT_EQ(service.stops, 1);
  EXPECT_FALSE(service.active);
  EXPECT_FALSE(caret->IsActiveSelf());
  EXPECT_EQ(ends, (std::vector<std::string>{"Tom"}));
  Type("more");
  EXPECT_EQ(field->GetText(), "Tom") << "no typing once editing ended";

  Focus();
  Type("my");
  // The text is "Tommy" at this point, since focusing put the caret behind "Tom"; Escape drops the
  // "my".
  Key(KeyEscape);
  EXPECT_EQ(field->GetText(), "Tom") << "Escape restores the text from the start of editing";
  EXPECT_EQ(ends.back(), "Tom");

  Focus();
  Type("!");
  ScriptedInput::TapAt({0, -600});  // on the background
  Frame();
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ends.back(), "Tom!");

  // A press on the field itself keeps focus and moves the caret (10 units a character).
  Focus();
  EXPECT_EQ(field->GetCaretPosition(), 4u);
  // A tap 11 units from the left edge is nearest to the boundary after the first character, at 10
  // units.
  ScriptedInput::TapAt({-300 + 11, 200});
  Frame();
  EXPECT_TRUE(field->IsFocused());
  EXPECT_EQ(field->GetCaretPosition(), 1u);
  // One start for each of the four Focus calls; the tap inside the focused field adds none.
  EXPECT_EQ(service.starts, 4);
}

TEST_F(WidgetInputFieldTest, FocusMovesBetweenFieldsWithTextInputStillOn) {
  GameObject* other = Box("Other", {0, -200}, {600, 100});
  auto* second = other->AddComponent<InputField>();
  Focus();
  ScriptedInput::TapOn(other);
  Frame();
  EXPECT_FALSE(field->IsFocused());
  EXPECT_TRUE(second->IsFocused());
  EXPECT_TRUE(service.active) << "the old field stops text input before the new one starts it";
  // Typed text must go to the newly focused field alone. The second field has no label,
  // placeholder or caret object, and editing works without them.
  Type("2");
  EXPECT_EQ(second->GetText(), "2");
  EXPECT_EQ(field->GetText(), "");
}

TEST_F(WidgetInputFieldTest, IntegerFieldAcceptsDigitsAndOneLeadingMinus) {
  field->SetContentType(InputField::ContentType::IntegerNumber);
  Focus();
  // The letter is refused, and so is the minus, because it would not be at the front. After Home
  // the first "-" is accepted and the caret stands behind it, so the second one is refused.
  Type("1a2-3");
  EXPECT_EQ(field->GetText(), "123");
  Key(KeyHome);
  Type("-");
  Type("-");
  EXPECT_EQ(field->GetText(), "-123");
  Key(KeyHome);
  Type("9");
  EXPECT_EQ(field->GetText(), "-123") << "nothing goes in front of the sign";
  // Text set by code passes the same filter: the inner minus and the letter are dropped.
  field->SetText("4-5x");
  EXPECT_EQ(field->GetText(), "45");
}

TEST_F(WidgetInputFieldTest, NonInteractableFieldTakesNoFocusAndLosesIt) {
  auto* group = field->GetGameObject()->AddComponent<CanvasGroup>();
  group->SetInteractable(false);
  ScriptedInput::TapOn(field->GetGameObject());
  Frame();
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(service.starts, 0);
  group->SetInteractable(true);
  Focus();
  // Locking acts on a field already being edited too: by the next frame it has given up focus and
  // stopped text input.
  group->SetInteractable(false);  // its panel starts closing
  Frame();
  EXPECT_FALSE(field->IsFocused());
  EXPECT_FALSE(service.active);
}

TEST_F(WidgetInputFieldTest, DestroyedWhileFocusedStopsTextInputQuietly) {
  Focus();
  Type("abc");
  GameObject::Destroy(field->GetGameObject());
  // Text and a Return are still waiting when the object is destroyed. Return would normally end
  // editing and call the end-edit listener, so the empty list shows that the call was held back.
  ScriptedInput::TypeText("d");
  ScriptedInput::PressKey(KeyReturn);
  Frame();
  Frame();
  EXPECT_FALSE(service.active);
  EXPECT_EQ(EventSystem::GetSelected(), nullptr);
  EXPECT_TRUE(ends.empty()) << "no end-edit call into a panel being torn down";
}

TEST_F(WidgetInputFieldTest, LabelDestroyedUnderTheFieldIsForgotten) {
  Focus();
  // From here on view dangles and must not be read; the test checks the field's own text instead.
  GameObject::DestroyImmediate(view->GetGameObject());
  Type("x");
  EXPECT_EQ(field->GetText(), "x");
  // Has to exist before the call whose log output it checks. A Button is accepted as an argument
  // but is no ITextView, so the mismatch shows up in the log.
  LogCapture capture;
  field->SetTextView(field->GetGameObject()->AddComponent<Button>());
  EXPECT_TRUE(capture.Contains("ITextView"));
}

}  // namespace
