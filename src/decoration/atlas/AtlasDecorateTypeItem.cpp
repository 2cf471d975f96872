/*
 * Drives one type button of the atlas, from its label to its press. The button does not select
 * itself: a press passes its type to AtlasUI, and the look changes only through SetSelect. The
 * callback reaches both the button and the atlas through Refs, so it does nothing once either is
 * gone.
 */
#include "decoration/atlas/AtlasDecorateTypeItem.h"

#include "decoration/DecorateConst.h"
#include "decoration/atlas/AtlasUI.h"
#include "engine/assets/FieldBinder.h"
#include "engine/core/GameObject.h"

namespace meowt {

namespace {

// White on the orange on-look, brown on the cream off-look.
constexpr engine::Color kLabelOn = engine::Color::FromHex(0xFFFFFF);
constexpr engine::Color kLabelOff = engine::Color::FromHex(0x8A5A3C);

}  // namespace

void AtlasDecorateTypeItem::BindFields(engine::FieldBinder& b) {
  Component::BindFields(b);
  b.Field("m_BtnClick", m_BtnClick);
  b.Field("m_ImgOn", m_ImgOn);
  b.Field("m_ImgOff", m_ImgOff);
  b.Field("m_LabelType", m_LabelType);
}

void AtlasDecorateTypeItem::Init(AtlasUI* atlas, Table::DecorateTypeEnum type) {
  m_AtlasUI = atlas;
  m_Type = type;
  if (engine::Label* label = m_LabelType.Get()) {
    const auto& names = DecorateConst::DecorateTypeNameDict();
    const auto it = names.find(type);
    // A type missing from the name table gives a blank label, not a failed lookup.
    label->SetText(it != names.end() ? it->second : std::string());
  }
  SetSelect(false);
  if (ButtonTouchEffect* button = m_BtnClick.Get()) {
    button->RemoveAllListeners();
    const engine::Ref<AtlasDecorateTypeItem> self(this);
    button->AddListener(
        [self] {
          AtlasDecorateTypeItem* item = self.Get();
          if (item == nullptr) return;
          // The type is read at the press and not captured, so it is the one from the latest Init.
          if (AtlasUI* ui = item->m_AtlasUI.Get()) ui->OnDecorateTypeBtn(item->m_Type);
        },
        true, true, false);
  }
}

// Sets both images each time, so exactly one look is active whatever was shown before.
void AtlasDecorateTypeItem::SetSelect(bool selected) {
  m_IsSelect = selected;
  if (m_ImgOn) m_ImgOn->GetGameObject()->SetActive(selected);
  if (m_ImgOff) m_ImgOff->GetGameObject()->SetActive(!selected);
  if (m_LabelType) m_LabelType->SetColor(selected ? kLabelOn : kLabelOff);
}

}  // namespace meowt
