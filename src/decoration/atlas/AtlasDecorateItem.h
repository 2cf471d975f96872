#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "tables/TableDecorate.h"
#include "widgets/ButtonTouchEffect.h"

namespace meowt {

// One decoration in the atlas's grid: its icon; owned, on its card with the equipped mark
// when it is the one worn; not owned, behind the lock. A press opens the decoration's info
// dialog either way. Made from the panel's template by AtlasUI and reused for every type.
class AtlasDecorateItem : public engine::Component {
public:
  // Shows decoration `id` and wires the press.
  void Init(const std::string& id);
  // Reads the row, the ownership and the equipped id again and sets the looks.
  void RefreshView();
  // Opens DecorateInfoDialog with the id.
  void OnClickBtn();

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "AtlasDecorateItem"; }

  engine::Ref<ButtonTouchEffect> m_BtnClick;
  engine::Ref<engine::Image> m_ImgBg;
  engine::Ref<engine::Image> m_ImgIcon;
  engine::Ref<engine::GameObject> m_CtnSelect;
  engine::Ref<engine::GameObject> m_CtnLock;
  std::string m_Id;
  std::shared_ptr<const Table::TableDecorate> m_TableDecorate;
  bool m_IsUnLock = false;
  bool m_IsSelect = false;
};

}  // namespace meowt
