/*
 * Looks up the granted decoration by the id passed in and copies its row into the bound widgets,
 * skipping those that are not bound.
 */
#include "home/GetRewardDialog.h"

#include <any>

#include "decoration/DecorateFunc.h"
#include "engine/assets/FieldBinder.h"
#include "tables/DataTableManager.h"
#include "tables/TableDecorate.h"

namespace meowt {

void GetRewardDialog::BindFields(engine::FieldBinder& b) {
  RewardDialogBase::BindFields(b);
  b.Field("m_ImgIcon", m_ImgIcon);
  b.Field("m_LabelName", m_LabelName);
  b.Field("m_LabelDescription", m_LabelDescription);
}

void GetRewardDialog::OnShow(const Framework::UIParams& param) {
  RewardDialogBase::OnShow(param);
  // Cleared first, so that reopening without a usable id does not keep the previous decoration.
  m_DecorateId.clear();
  if (!param.empty()) {
    if (const std::string* id = std::any_cast<std::string>(&param[0])) m_DecorateId = *id;
  }
  const auto row = Table::DataTableManager::Inst().GetDataTableByID<Table::TableDecorate>(m_DecorateId);
  if (!row) return;
  if (m_LabelName) m_LabelName->SetText(row->DecorateName);
  if (m_LabelDescription) m_LabelDescription->SetText(row->Desc);
  if (m_ImgIcon) {
    // Without a picture for the id, the image keeps the sprite it had.
    if (auto sprite = DecorateFunc::GetIconById(m_DecorateId, row->DecorateType)) m_ImgIcon->SetSprite(sprite);
  }
}

}  // namespace meowt
