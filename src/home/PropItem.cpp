/*
 * Fills one reward entry with its count and the picture found through the prop table.
 */
#include "home/PropItem.h"

#include "engine/assets/Assets.h"
#include "engine/assets/FieldBinder.h"
#include "engine/render/Sprite.h"
#include "tables/DataTableManager.h"
#include "tables/TableProp.h"

namespace meowt {

void PropItem::BindFields(engine::FieldBinder& b) {
  b.Field("m_ImgIcon", m_ImgIcon);
  b.Field("m_LabelCount", m_LabelCount);
}

void PropItem::Init(const std::string& propId, std::int32_t count) {
  // Set before the lookup, so an unknown prop still shows its count; 3 reads "X3".
  if (m_LabelCount) m_LabelCount->SetText("X" + std::to_string(count));
  const auto row = Table::DataTableManager::Inst().GetDataTableByID<Table::TableProp>(propId);
  // A missing row, image or picture file keeps the laid-out picture.
  if (!row || !m_ImgIcon || !engine::Assets::Exists(row->ShowIcon)) return;
  if (auto sprite = engine::Assets::Load<engine::Sprite>(row->ShowIcon)) m_ImgIcon->SetSprite(sprite);
}

}  // namespace meowt
