#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "tables/TableProp.h"
#include "widgets/ButtonTouchEffect.h"

namespace meowt {

// One prop button of the combat screen: icon, name, count badge or video badge, and the
// bobbing hint shown in a dead end. A press uses an owned prop, or earns one (free after the
// remove-ads reward, else through a rewarded video).
class CombatPropItem : public engine::Component {
public:
  // Stores the row, wires the button, shows the icon and name, listens to its count event.
  void Init(std::shared_ptr<const Table::TableProp> tableProp);
  void InitBtn();
  void InitView();
  void InitEvent();
  // Shows the count badge, or the video badge when none is owned.
  void RefreshUI();
  void OnPropChange();
  // Shows (bobbing) or hides the pointing hint.
  void ShowGuide(bool isShow);
  // The press: starts the owned prop, grants one after the remove-ads reward, or offers a
  // video; ignored while another prop is in use.
  void OnClickBtn();
  // Asks for a rewarded video for one prop.
  void OnAdClick();
  void OnAdSuccess();
  void OnAdFail() {}
  // Stops listening.
  void OnRecycle();
  Table::PropTypeEnum GetPropType() const { return m_TableProp ? m_TableProp->PropType : Table::PropTypeEnum::None; }

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "CombatPropItem"; }

  engine::Ref<engine::Image> m_Icon;
  engine::Ref<ButtonTouchEffect> m_BtnClick;
  engine::Ref<engine::GameObject> m_CtnName;
  engine::Ref<engine::GameObject> m_CtnPropCount;
  engine::Ref<engine::Label> m_LabelCount;
  engine::Ref<engine::GameObject> m_CtnAd;
  engine::Ref<engine::GameObject> m_CtnGuide;
  std::shared_ptr<const Table::TableProp> m_TableProp;

protected:
  void OnDestroy() override;

private:
  bool m_Listening = false;
};

}  // namespace meowt
