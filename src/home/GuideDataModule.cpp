/*
 * Keeps the tutorial's position in one saved record that the accessors share. Reads return the
 * record's value, and changes go through its Set or Update. Only SetGuideData normalises what it
 * stores; the single-field setters keep an id as given, so a running guide can stand in the middle
 * of a sequence.
 */
#include "home/GuideDataModule.h"

#include "framework/data/SavedRecord.h"
#include "framework/log/LogManager.h"
#include "platform/cloud/GameDefine.h"
#include "platform/cloud/TapCloudSaveManager.h"
#include "tables/DataTableManager.h"
#include "tables/TableGuide.h"

namespace meowt {
namespace {
// The record is a function-local static, so it is built at first use and not during static
// initialisation.
Framework::SavedRecord<GuideData>& Record() {
  static Framework::SavedRecord<GuideData> record(GameDefine::GuideData, &GuideDataModule::GetDefaultData, [] {
    Framework::LogManager::Log("GuideData 有脏数据，需要上传!!!");
    TapCloudSaveManager::Instance().MarkArchiveDataDirty();
  });
  return record;
}
}  // namespace

const GuideData& GuideDataModule::GetGuideData() { return Record().Get(); }
void GuideDataModule::SetGuideData(GuideData value) { Record().Set(Normalised(std::move(value))); }

GuideData GuideDataModule::Normalised(GuideData value) {
  if (value.m_IsGuideComplete) return value;
  const auto row = [](const std::string& id) { return Table::DataTableManager::Inst().GetDataTableByID<Table::TableGuide>(id); };
  if (const auto current = row(value.m_GuideIndex)) {
    if (!current->IsContinue) {
      // A row of Step 2 goes back to 2 * 1000 + 1, "2001".
      value.m_GuideIndex = std::to_string(current->Step * 1000 + 1);
      return value;
    }
    // A row of Step 2 moves on to 2 * 1000 + 1001, "3001", provided the table has that row.
    const std::string next = std::to_string(current->Step * 1000 + 1001);
    if (row(next)) {
      value.m_GuideIndex = next;
      return value;
    }
  }
  Framework::LogManager::Log("引导已经完成");
  value.m_IsGuideComplete = true;
  return value;
}
void GuideDataModule::UpdateGuideData(const std::function<void(GuideData&)>& updateAction) { Record().Update(updateAction); }
GuideData GuideDataModule::GetDefaultData() { return GuideData{}; }
std::string GuideDataModule::GuideIndex() { return GetGuideData().m_GuideIndex; }
void GuideDataModule::SetGuideIndex(std::string value) {
  UpdateGuideData([&value](GuideData& d) { d.m_GuideIndex = value; });
}
bool GuideDataModule::GuideComplete() { return GetGuideData().m_IsGuideComplete; }
void GuideDataModule::SetGuideComplete(bool value) {
  UpdateGuideData([value](GuideData& d) { d.m_IsGuideComplete = value; });
}
void GuideDataModule::ForgetCache() { Record().ForgetCache(); }

}  // namespace meowt
