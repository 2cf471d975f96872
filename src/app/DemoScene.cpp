/*
 * Builds a single demo screen that exercises the engine's sprites, labels, masks, fills, tweens,
 * text input and buttons. BuildDemoScene hangs everything under one canvas through the small
 * helpers above it, and draws its shapes from two sprites generated in code. After that the scene
 * runs by itself: components react to pointer events and frames, endless tweens move the board and
 * the play button, and click listeners rewrite the caption.
 */
#include "app/DemoScene.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/App.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"

namespace meowt {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Label;
using engine::TextAnchor;
using engine::Vec2;

constexpr Color kBrownText = Color::FromHex(0x8A5A3C);
constexpr Color kOutline = Color::FromHex(0x5A3D2B, 0.65f);

// A white rounded rectangle with soft edges, premultiplied; `radius` doubles as its 9-slice border.
std::shared_ptr<engine::Sprite> RoundedSprite(int size, int radius, const std::string& name) {
  engine::Bitmap pixels(size, size);
  const float r = static_cast<float>(radius);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Samples at the pixel's centre, which keeps the shape symmetric.
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      // The nearest point of an inner rectangle inset by the radius. Pixels beside a straight edge
      // differ from it on one axis and corner pixels on both, so one distance serves the whole
      // outline. The radius must not exceed half the size, or the clamp's lower bound would pass
      // its upper one.
      const float cx = std::clamp(px, r, static_cast<float>(size) - r), cy = std::clamp(py, r, static_cast<float>(size) - r);
      const float d = std::hypot(px - cx, py - cy);
      // Opacity falls from 1 to 0 across one pixel around the radius. With size 96 and radius 36,
      // pixel (0, 48) has d = 35.5 and gets 255, while corner pixel (0, 0) has d of about 50.2 and
      // gets 0. The last 0.5 rounds to the nearest integer.
      const auto a = static_cast<std::uint8_t>(std::clamp(r - d + 0.5f, 0.0f, 1.0f) * 255.0f + 0.5f);
      // Premultiplied white has colour equal to alpha, so a half-covered pixel is 128 in all four
      // channels; this must agree with the AlphaMode passed below.
      pixels.Set(x, y, {a, a, a, a});
    }
  const auto border = static_cast<float>(radius);
  return engine::Sprite::Create(engine::Texture::Create(std::move(pixels), engine::AlphaMode::Premultiplied, name), {},
                                {border, border, border, border}, name);
}

// Both anchors are the same point, so `size` is the node's own size and `position` an offset from
// that point of the parent. The default is the parent's centre; {0.5, 1} is the middle of its top
// edge and {0.5, 0} of its bottom edge.
GameObject* Node(const std::string& name, GameObject* parent, Vec2 position, Vec2 size, Vec2 anchor = {0.5f, 0.5f}) {
  GameObject* go = GameObject::Create(name, parent);
  auto& rt = go->GetRect();
  rt.SetAnchors(anchor, anchor);
  rt.SetAnchoredPosition(position);
  rt.SetSizeDelta(size);
  return go;
}

// `sprite` may be null: the progress fill and the caret are made without one.
Image* AddImage(GameObject* go, const std::shared_ptr<engine::Sprite>& sprite, Color color,
                Image::Type type = Image::Type::Sliced) {
  Image* image = go->AddComponent<Image>();
  image->SetSprite(sprite);
  image->SetType(type);
  image->SetColor(color);
  return image;
}

Label* AddLabel(GameObject* go, const std::string& text, float size, Color color, bool bold,
                TextAnchor anchor = TextAnchor::MiddleCenter) {
  Label* label = go->AddComponent<Label>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetBold(bold);
  label->SetAlignment(anchor);
  // Labels lie over buttons and the text field, so they must not catch the pointer events meant
  // for those.
  label->SetRaycastTarget(false);
  return label;
}

// A pressable-looking button: a darker bottom edge, the face, and white text with a soft brown
// outline. It squashes while pressed and springs back when released.
class PressSquash : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
  void OnPointerDown(const engine::PointerEventData&) override {
    // Ends whatever still animates this object, since two tweens would fight over its scale. On
    // the play button this also stops the endless bobbing for good, as nothing starts it again.
    engine::Tween::KillTweensOf(GetGameObject());
    engine::Tween::ScaleTo(GetGameObject(), 0.96f, 0.2f);
  }
  void OnPointerUp(const engine::PointerEventData&) override {
    // A press shorter than 0.2 s is still shrinking at this point, so that tween is removed before
    // the spring starts: up to 1.1, then back to 1.0, 0.25 s in all.
    engine::Tween::KillTweensOf(GetGameObject());
    engine::Tween::Sequence()
        .Append(engine::Tween::ScaleTo(GetGameObject(), 1.1f, 0.13f))
        .Append(engine::Tween::ScaleTo(GetGameObject(), 1.0f, 0.12f));
  }
};

// The edge is made first and sits 10 units lower, so the face covers all but a strip at the
// bottom. PressSquash and Button go on the root, so that scaling it moves edge, face and text
// together.
engine::Button* AddButton(GameObject* parent, const std::string& name, const std::string& text, Vec2 position, Vec2 size,
                          const std::shared_ptr<engine::Sprite>& rounded, Color face, Color edge) {
  GameObject* root = Node(name, parent, position, size);
  AddImage(Node("Edge", root, {0, -10}, size), rounded, edge);
  AddImage(Node("Face", root, {0, 0}, size), rounded, face);
  Label* label = AddLabel(Node("Text", root, {0, 4}, size), text, 48, Color::White(), true);
  label->SetOutline(kOutline, 3);
  root->AddComponent<PressSquash>();
  return root->AddComponent<engine::Button>();
}

// Drains and refills a bar, as a combo timer does.
class Drain : public engine::Component {
protected:
  // The fill swings between 0.05 and 0.95, with a period of 2π / 1.3, about 4.8 s. It is computed
  // from the clock rather than added up per frame, so the frame rate does not change its speed.
  void Update() override {
    if (auto* image = GetGameObject()->GetComponent<Image>())
      image->SetFillAmount(0.5f + 0.45f * std::cos(static_cast<float>(engine::Time::GetTime()) * 1.3f));
  }
};

}  // namespace

void BuildDemoScene(engine::App& app) {
  app.SetClearColor(Color::FromHex(0xFFF6E9));
  const auto rounded = RoundedSprite(96, 36, "rounded");
  // A radius of half the size leaves no straight edge, which makes the rounded rectangle a disc.
  const auto circle = RoundedSprite(128, 64, "circle");

  GameObject* canvas = GameObject::Create("Demo");
  // Anchors at opposite corners with a zero size delta make the canvas as large as its parent, so
  // nodes anchored to an edge follow the window.
  canvas->GetRect().SetAnchors({0, 0}, {1, 1});
  canvas->GetRect().SetSizeDelta({0, 0});

  // Title, anchored to the top edge so taller windows keep it there.
  AddLabel(Node("Title", canvas, {0, -150}, {1000, 110}, {0.5f, 1}), "喵喵救援 — 引擎演示", 64, kBrownText, true);
  AddLabel(Node("Subtitle", canvas, {0, -250}, {1000, 70}, {0.5f, 1}), "点击猫咪，让它们滑出棋盘。", 40, kBrownText, false);

  // The board: floor tiles turned by 45° inside a clipping window.
  GameObject* boardWindow = Node("BoardWindow", canvas, {0, 330}, {900, 560});
  AddImage(boardWindow, rounded, Color::FromHex(0xE8D2B4));
  boardWindow->AddComponent<engine::RectMask>();
  // Seven cells of 80 make 560 units. Turned by 45° that spans about 792 from corner to corner,
  // more than the window's height of 560, which is why the window has a mask.
  GameObject* board = Node("Board", boardWindow, {0, 0}, {7 * 80.0f, 7 * 80.0f});
  board->GetRect().SetLocalRotationZ(45);
  // One turn a minute, or 6° per second. Linear easing avoids a slowdown where loops meet, and
  // Incremental carries on from the angle reached.
  engine::Tween::RotateBy(board, 360, 60).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Incremental);
  for (int row = 0; row < 7; ++row)
    for (int col = 0; col < 7; ++col) {
      // Subtracting 3 centres the grid: columns 0 to 6 lie at -240 to 240. Tiles of 74 on a pitch
      // of 80 leave gaps of 6.
      GameObject* tile = Node("Tile", board, {(col - 3) * 80.0f, (row - 3) * 80.0f}, {74, 74});
      // Spreads the cats without randomness: row 0 has them in columns 1 and 6, row 1 in column 4.
      // Even rows use the first colour and odd rows the second.
      const bool cat = (row * 7 + col) % 5 == 1;
      const Color color = cat ? Color::FromHex(row % 2 == 0 ? 0xFF9F43 : 0x7BC8F6) : Color::FromHex(0xF3E3CC);
      // Two 36-pixel sprite borders would fill nearly the whole 74-unit tile, so the multiplier
      // draws the corners smaller.
      AddImage(tile, rounded, color)->SetPixelsPerUnitMultiplier(2.5f);
    }

  // A card with a wrapped paragraph.
  AddImage(Node("CardShadow", canvas, {0, -230}, {940, 420}), rounded, Color::FromHex(0xC98E5F, 0.35f));
  // Placed 10 units above CardShadow and made after it, so the shadow shows only along the lower
  // edge.
  GameObject* card = Node("Card", canvas, {0, -220}, {940, 420});
  AddImage(card, rounded, Color::White());
  // Centred at 175 and 80 high, it reaches 215, which is 5 units above the card's top at 210.
  GameObject* header = Node("Header", card, {0, 175}, {940, 80});
  AddImage(header, rounded, Color::FromHex(0xC98E5F));
  AddLabel(header, "今日任务", 44, Color::White(), true)->SetOutline(kOutline, 3);
  Label* paragraph = AddLabel(Node("Paragraph", card, {0, -40}, {860, 300}),
                              "每只猫咪都朝着一个方向。点击它，如果前方没有阻挡，它就会滑出棋盘获救；"
                              "否则它会停在障碍物前面。救出所有猫咪即可过关，用道具化解僵局。",
                              40, kBrownText, false, TextAnchor::UpperLeft);
  paragraph->SetWrap(true);
  paragraph->SetLineSpacing(1.05f);

  // Progress: a horizontal fill and a radial timer.
  GameObject* bar = Node("Progress", canvas, {-90, -530}, {700, 44});
  AddImage(bar, rounded, Color::FromHex(0xB8B2AA, 0.5f))->SetPixelsPerUnitMultiplier(1.6f);
  Image* fill = AddImage(Node("Fill", bar, {0, 0}, {700, 44}), nullptr, Color::FromHex(0x7ED957), Image::Type::Filled);
  // Only a starting value: Drain, added next, sets the amount anew on each update.
  fill->SetFillAmount(0.65f);
  fill->GetGameObject()->AddComponent<Drain>();
  GameObject* timer = Node("Timer", canvas, {400, -530}, {110, 110});
  AddImage(timer, circle, Color::FromHex(0xB8B2AA, 0.5f), Image::Type::Simple);
  Image* radial = AddImage(Node("Sweep", timer, {0, 0}, {110, 110}), circle, Color::FromHex(0xFF5A5F), Image::Type::Filled);
  radial->SetFillMethod(Image::FillMethod::Radial360);
  radial->SetFillOrigin(2);
  // Stays fixed, like the "7" on top of it; no component drives this timer.
  radial->SetFillAmount(0.7f);
  AddLabel(Node("Count", timer, {0, 2}, {110, 110}), "7", 48, Color::White(), true)->SetOutline(kOutline, 3);

  // A text field for a cat's name (typing and IME composition go through the event system).
  GameObject* field = Node("NameField", canvas, {0, 350}, {700, 90}, {0.5f, 0});
  AddImage(field, rounded, Color::White());
  Label* fieldText = AddLabel(Node("Text", field, {0, 0}, {640, 90}), "", 40, kBrownText, false, TextAnchor::MiddleLeft);
  Label* hint = AddLabel(Node("Placeholder", field, {0, 0}, {640, 90}), "给猫咪起个名字…", 40,
                         Color::FromHex(0x8A5A3C, 0.45f), false, TextAnchor::MiddleLeft);
  // An ordinary node that is handed to the input field below, along with the text label and the
  // placeholder.
  GameObject* caret = Node("Caret", field, {0, 0}, {4, 52});
  AddImage(caret, nullptr, kBrownText);
  auto* input = field->AddComponent<engine::InputField>();
  input->SetTextView(fieldText);
  input->SetPlaceholder(hint->GetGameObject());
  input->SetCaret(caret);
  input->SetCharacterLimit(8);

  // Buttons near the bottom edge, and a faded caption under a canvas group.
  engine::Button* play = AddButton(canvas, "PlayButton", "开始游戏", {-230, 215}, {400, 140}, rounded,
                                   Color::FromHex(0xFF9F43), Color::FromHex(0xE07B1F));
  // AddButton takes no anchor and leaves its root at the parent's centre, so the anchors are moved
  // to the bottom edge here, from which the 215 is a height.
  play->GetGameObject()->GetRect().SetAnchors({0.5f, 0}, {0.5f, 0});
  engine::Button* settings = AddButton(canvas, "SettingsButton", "设置", {230, 215}, {400, 140}, rounded,
                                       Color::FromHex(0x7BC8F6), Color::FromHex(0x4C9FD6));
  settings->GetGameObject()->GetRect().SetAnchors({0.5f, 0}, {0.5f, 0});
  GameObject* caption = Node("Caption", canvas, {0, 100}, {1000, 60}, {0.5f, 0});
  // Fades the caption through its group and leaves the label's own colour opaque.
  caption->AddComponent<engine::CanvasGroup>()->SetAlpha(0.6f);
  Label* captionText = AddLabel(caption, "第12关 · 小字 32 px · Noto Sans CJK SC", 32, kBrownText, false);
  // The play button bobs gently until pressed; a press shows the name typed in the field.
  engine::Tween::ScaleTo(play->GetGameObject(), 1.04f, 0.8f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
  // Captures by value, because the local pointers end with this function while the listener stays.
  // The objects they point to must live as long as the button can be clicked. The field is read at
  // each click, and an empty one falls back to a default name.
  play->GetOnClick().AddListener([=] {
    const std::string name = input->GetText().empty() ? std::string("小橘") : input->GetText();
    captionText->SetText("出发吧，" + name + "！");
    engine::Tween::PunchScale(caption, {0.15f, 0.15f, 0}, 0.4f);
  });
  // Writes to the same caption as the play button, so the latest click decides what it shows.
  settings->GetOnClick().AddListener([=] { captionText->SetText("设置还在路上～"); });
}

}  // namespace meowt
