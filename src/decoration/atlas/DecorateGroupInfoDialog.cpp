/*
 * Looks up a collection group by id and hands its texts and badge to the base dialog.
 */
#include "decoration/atlas/DecorateGroupInfoDialog.h"

#include "tables/DataTableManager.h"
#include "tables/TableDecorateGroup.h"

namespace meowt {

void DecorateGroupInfoDialog::Fill(const std::string& id) {
  m_GroupId = id;
  const auto row = Table::DataTableManager::Inst().GetDataTableByID<Table::TableDecorateGroup>(id);
  // Leaves early because the last call reads through row.
  if (!row) {
    ShowInfo({}, nullptr, {});
    return;
  }
  ShowInfo(row->DecorateGroupName, LoadAtlasSprite(row->IconPath), row->Desc);
}

}  // namespace meowt
