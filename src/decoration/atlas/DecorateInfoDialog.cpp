/*
 * Looks up a decoration by id and hands its name, picture and description to the base dialog.
 */
#include "decoration/atlas/DecorateInfoDialog.h"

#include "decoration/DecorateFunc.h"
#include "tables/DataTableManager.h"
#include "tables/TableDecorate.h"

namespace meowt {

void DecorateInfoDialog::Fill(const std::string& id) {
  m_DecorateId = id;
  const auto row = Table::DataTableManager::Inst().GetDataTableByID<Table::TableDecorate>(id);
  // Leaves early because the last call reads through row.
  if (!row) {
    ShowInfo({}, nullptr, {});
    return;
  }
  ShowInfo(row->DecorateName, LoadAtlasSprite(row->IconPath), row->Desc);
}

}  // namespace meowt
