#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "tables/DecorateTypeEnum.h"
#include "widgets/ButtonTouchEffect.h"

namespace meowt {

class AtlasUI;

// One type button of the atlas's decorations tab: the type's name on an on-look (shown type)
// or an off-look; a press asks the atlas to show the type. Made from the panel's template by
// AtlasUI, which owns it through the button row.
class AtlasDecorateTypeItem : public engine::Component {
public:
  // Labels the button with the type's name, shows it unselected and wires the press.
  void Init(AtlasUI* atlas, Table::DecorateTypeEnum type);
  // Shows the on-look (and the label's light colour) or the off-look.
  void SetSelect(bool selected);
  // Whether the on-look is shown.
  bool IsSelected() const { return m_IsSelect; }

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "AtlasDecorateTypeItem"; }

  engine::Ref<ButtonTouchEffect> m_BtnClick;
  engine::Ref<engine::Image> m_ImgOn;
  engine::Ref<engine::Image> m_ImgOff;
  engine::Ref<engine::Label> m_LabelType;
  Table::DecorateTypeEnum m_Type = Table::DecorateTypeEnum::None;
  engine::Ref<AtlasUI> m_AtlasUI;

private:
  bool m_IsSelect = false;
};

}  // namespace meowt
