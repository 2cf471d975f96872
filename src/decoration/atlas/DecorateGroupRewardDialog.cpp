#include "decoration/atlas/DecorateGroupRewardDialog.h"

#include "tables/DataTableManager.h"
#include "tables/TableDecorate.h"
#include "tables/TableDecorateGroup.h"

namespace meowt {

void DecorateGroupRewardDialog::Fill(const std::string& id) {
  m_GroupId = id;
  Table::DataTableManager& tables = Table::DataTableManager::Inst();
  const auto group = tables.GetDataTableByID<Table::TableDecorateGroup>(id);
  const auto reward = group && !group->Reward.empty() ? tables.GetDataTableByID<Table::TableDecorate>(group->Reward) : nullptr;
  if (!reward) {
    ShowInfo({}, nullptr, {});
    return;
  }
  ShowInfo(reward->DecorateName, LoadAtlasSprite(reward->IconPath), reward->Desc);
}

}  // namespace meowt
