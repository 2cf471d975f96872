/*
 * Keeps the two lists of red-point marks in one saved record and tells the badges when a list
 * changes. The add and remove methods first test the list, so a call that would change nothing
 * neither saves nor broadcasts; the others go through UpdateRedPointData and then Broadcast.
 * Marking a decoration can also mark its group, which makes a second save and a second broadcast.
 */
#include "decoration/RedPointDataModule.h"

#include <algorithm>

#include "decoration/DecorateDataModule.h"
#include "decoration/DecorateFunc.h"
#include "decoration/RedPointEvent.h"
#include "framework/data/SavedRecord.h"
#include "framework/event/EventCenter.h"
#include "framework/log/LogManager.h"
#include "platform/cloud/GameDefine.h"
#include "platform/cloud/TapCloudSaveManager.h"
#include "tables/DataTableManager.h"
#include "tables/TableDecorate.h"
#include "tables/TableDecorateGroup.h"

namespace meowt {
namespace {

Framework::SavedRecord<RedPointData>& Record() {
  // Built on the first call and shared by every accessor here. The callback is what ties a change
  // of the marks to the cloud archive.
  static Framework::SavedRecord<RedPointData> record(GameDefine::RedPointData, &RedPointDataModule::GetDefaultRedPointData, [] {
    Framework::LogManager::Log("RedPointData 有脏数据，需要上传!!!");
    TapCloudSaveManager::Instance().MarkArchiveDataDirty();
  });
  return record;
}

void Broadcast() { Framework::EventCenter::Broadcast(RedPointEvent::RedPointChangeEvent); }

bool Contains(const std::vector<std::string>& list, const std::string& id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// Marks the group of a just-marked decoration when every member is owned and the group's
// reward was not taken.
void CheckGroup(const std::string& decorateId) {
  auto& tables = Table::DataTableManager::Inst();
  const auto row = tables.GetDataTableByID<Table::TableDecorate>(decorateId);
  if (!row || row->Group.empty()) return;
  // A group whose reward was taken must not light up again, so this comes before the ownership
  // test of its members.
  if (Contains(DecorateDataModule::RewardGroupLists(), row->Group)) return;
  const auto group = tables.GetDataTableByID<Table::TableDecorateGroup>(row->Group);
  if (!group) return;
  const bool complete =
      std::all_of(group->DecArray.begin(), group->DecArray.end(), [](const std::string& member) { return DecorateFunc::IsUnlock(member); });
  // AddDecorateGroupId drops a group already marked, so repeated checks of a complete group stay
  // silent.
  if (complete) RedPointDataModule::AddDecorateGroupId(row->Group);
}

}  // namespace

const RedPointData& RedPointDataModule::GetRedPointData() { return Record().Get(); }
// Replaces both lists without a broadcast; listeners hear only of changes made through the list
// methods below.
void RedPointDataModule::SetRedPointData(RedPointData value) { Record().Set(std::move(value)); }
void RedPointDataModule::UpdateRedPointData(const std::function<void(RedPointData&)>& updateAction) { Record().Update(updateAction); }
RedPointData RedPointDataModule::GetDefaultRedPointData() { return RedPointData{}; }
// The reference points into the cached record, so adding or removing marks while iterating over it
// can invalidate the iteration.
const std::vector<std::string>& RedPointDataModule::DecorateIds() { return GetRedPointData().m_DecorateIds; }
// The list is stored as given, so the caller keeps the ids unique, and no group is checked for
// completeness.
void RedPointDataModule::SetDecorateIds(std::vector<std::string> value) {
  UpdateRedPointData([&value](RedPointData& d) { d.m_DecorateIds = std::move(value); });
  Broadcast();
}
const std::vector<std::string>& RedPointDataModule::DecorateGroupIds() { return GetRedPointData().m_DecorateGroupIds; }
void RedPointDataModule::SetDecorateGroupIds(std::vector<std::string> value) {
  UpdateRedPointData([&value](RedPointData& d) { d.m_DecorateGroupIds = std::move(value); });
  Broadcast();
}

void RedPointDataModule::AddDecorateId(const std::string& id) {
  if (id.empty() || Contains(DecorateIds(), id)) return;
  UpdateRedPointData([&id](RedPointData& d) { d.m_DecorateIds.push_back(id); });
  Broadcast();
  // Runs after the mark is stored. The check asks IsUnlock for the group's members, so the grant
  // must be recorded before AddDecorateId is called, or the last member of a group would still
  // count as missing.
  CheckGroup(id);
}

void RedPointDataModule::RemoveDecorateId(const std::string& id) {
  if (!Contains(DecorateIds(), id)) return;
  UpdateRedPointData([&id](RedPointData& d) { std::erase(d.m_DecorateIds, id); });
  Broadcast();
}

void RedPointDataModule::AddDecorateGroupId(const std::string& id) {
  if (id.empty() || Contains(DecorateGroupIds(), id)) return;
  UpdateRedPointData([&id](RedPointData& d) { d.m_DecorateGroupIds.push_back(id); });
  Broadcast();
}

void RedPointDataModule::RemoveDecorateGroupId(const std::string& id) {
  if (!Contains(DecorateGroupIds(), id)) return;
  UpdateRedPointData([&id](RedPointData& d) { std::erase(d.m_DecorateGroupIds, id); });
  Broadcast();
}

void RedPointDataModule::ForgetCache() { Record().ForgetCache(); }

}  // namespace meowt
