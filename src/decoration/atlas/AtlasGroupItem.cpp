/*
 * Fills one member icon from its decoration row and sets the lock over it from the ownership
 * check.
 */
#include "decoration/atlas/AtlasGroupItem.h"

#include "decoration/DecorateFunc.h"
#include "decoration/atlas/AtlasDialogBase.h"
#include "engine/assets/FieldBinder.h"
#include "tables/DataTableManager.h"
#include "tables/TableDecorate.h"

namespace meowt {

void AtlasGroupItem::BindFields(engine::FieldBinder& b) {
  Component::BindFields(b);
  b.Field("m_ImgIcon", m_ImgIcon);
  b.Field("m_ImgLock", m_ImgLock);
}

void AtlasGroupItem::Init(const std::string& id) {
  m_Id = id;
  const auto row = Table::DataTableManager::Inst().GetDataTableByID<Table::TableDecorate>(id);
  if (engine::Image* icon = m_ImgIcon.Get()) {
    // A missing row and a sprite that did not load both give null, which hides the icon object;
    // the lock below is still decided from the id.
    const auto sprite = row ? LoadAtlasSprite(row->IconPath) : nullptr;
    icon->SetSprite(sprite);
    icon->GetGameObject()->SetActive(sprite != nullptr);
  }
  if (m_ImgLock) m_ImgLock->SetActive(!DecorateFunc::IsUnlock(id));
}

}  // namespace meowt
