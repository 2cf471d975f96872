/*
 * Shows the decoration a collection group gives as its reward, found by going from the group's row
 * to the decoration row it names.
 */
#include "decoration/atlas/DecorateGroupRewardDialog.h"

#include <algorithm>

#include "decoration/DecorateDataModule.h"
#include "engine/assets/FieldBinder.h"
#include "tables/DataTableManager.h"
#include "tables/TableDecorate.h"
#include "tables/TableDecorateGroup.h"

namespace meowt {

void DecorateGroupRewardDialog::BindFields(engine::FieldBinder& b) {
  AtlasDialogBase::BindFields(b);
  b.Field("m_LabelSub", m_LabelSub);
}

void DecorateGroupRewardDialog::Fill(const std::string& id) {
  m_GroupId = id;
  if (engine::Label* sub = m_LabelSub.Get()) {
    const auto& rewarded = DecorateDataModule::RewardGroupLists();
    // An empty id never counts as taken. This line depends only on the rewarded list, so it is set
    // even when the lookups below find nothing.
    const bool taken = !id.empty() && std::find(rewarded.begin(), rewarded.end(), id) != rewarded.end();
    sub->SetText(taken ? TakenText : NotCompleteText);
  }
  Table::DataTableManager& tables = Table::DataTableManager::Inst();
  const auto group = tables.GetDataTableByID<Table::TableDecorateGroup>(id);
  // A missing group, an empty Reward and an unknown decoration all end as null here.
  const auto reward = group && !group->Reward.empty() ? tables.GetDataTableByID<Table::TableDecorate>(group->Reward) : nullptr;
  if (!reward) {
    ShowInfo({}, nullptr, {});
    return;
  }
  ShowInfo(reward->DecorateName, LoadAtlasSprite(reward->IconPath), reward->Desc);
}

}  // namespace meowt
