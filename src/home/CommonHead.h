#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "widgets/ButtonTouchEffect.h"

namespace meowt {

// The player's head widget: avatar, name and red point, redrawn on "ChangeHead",
// "ChangeName" and the red-point change (a long name shrinks to stay beside the avatar); a
// click runs the owner's action. Owned by its panel,
// which calls Init when it opens and Recycle when it closes.
class CommonHead : public engine::Component {
public:
  // The smallest the name gets, as a share of the layout's size, before a long one is clipped
  // (the name editor's twelve characters still fit).
  static constexpr float NameMinScale = 0.7f;

  // Keeps the action, registers the click, listens and draws head, name and red point.
  void Init(std::function<void()> clickAction);
  // Stops listening.
  void Recycle();
  void RefreshHead();
  void RefreshName();
  void RefreshRedPoint();

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "CommonHead"; }

  engine::Ref<ButtonTouchEffect> m_BtnClick;
  engine::Ref<engine::Image> m_ImgIcon;
  engine::Ref<engine::Label> m_LabelName;
  engine::Ref<engine::GameObject> m_ImgRed;
  std::function<void()> m_ClickAction;

private:
  bool m_Listening = false;
  float m_NameFontSize = 0;
};

}  // namespace meowt
