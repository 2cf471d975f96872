/*
 * Keeps which decorations are equipped and which are owned in two saved records, and marks the
 * cloud archive dirty through the callbacks given to them. The equipped ids are read straight from
 * their record, while the owned ids are stored as joined strings and served from a cache of parsed
 * lists. Reads of an owned list fill that cache at need; writes go through UpdateListData or
 * SetDecorateDataList, which empty it before the record changes. AddDecorateItem sits on top: it
 * finds the decoration's type in the table, stores the id with its owner, then passes it to the
 * red points and the score sink.
 */
#include "decoration/DecorateDataModule.h"

#include <algorithm>
#include <array>
#include <optional>

#include "decoration/DecorateFunc.h"
#include "decoration/RedPointDataModule.h"
#include "framework/data/PlayerPrefsUtil.h"
#include "framework/data/SavedRecord.h"
#include "framework/log/LogManager.h"
#include "framework/util/StringUtil.h"
#include "platform/cloud/GameDefine.h"
#include "platform/cloud/TapCloudSaveManager.h"
#include "player/PlayerDataModule.h"
#include "tables/DataTableManager.h"
#include "tables/TableDecorate.h"

namespace meowt {

using Table::DecorateTypeEnum;

namespace {

// The record is a static local, so it is constructed at first use and not during static
// initialisation, when other files' globals might not exist yet. The default function supplies the
// starting equipment.
Framework::SavedRecord<DecorateData>& EquipRecord() {
  static Framework::SavedRecord<DecorateData> record(GameDefine::DecorateData, &DecorateDataModule::GetDefaultDecorateData, [] {
    Framework::LogManager::Log("DecorateData 有脏数据，需要上传!!!");
    TapCloudSaveManager::Instance().MarkArchiveDataDirty();
  });
  return record;
}

Framework::SavedRecord<DecorateDataList>& OwnedRecord() {
  static Framework::SavedRecord<DecorateDataList> record(GameDefine::DecorateDataList, &DecorateDataModule::GetDefaultDecorateDataList, [] {
    Framework::LogManager::Log("DecorateDataList 有脏数据，需要上传!!!");
    TapCloudSaveManager::Instance().MarkArchiveDataDirty();
  });
  return record;
}

// Holds an empty sink until SetDecorateScoreSink is called, which is why AddDecorateItem tests it
// before calling.
DecorateDataModule::DecorateScoreSink& ScoreSink() {
  static DecorateDataModule::DecorateScoreSink sink;
  return sink;
}

// Slot of the rewarded groups among the parsed lists; the room types use slots 0 to 7.
constexpr std::size_t kRewardGroupSlot = 8;

// The parsed joined lists: the eight room types (type - 1), then the rewarded groups.
std::array<std::optional<std::vector<std::string>>, 9>& ListCache() {
  // An unset optional means the slot has not been parsed since the last reset. It differs from a
  // set optional with an empty vector, which means the list was read and holds nothing.
  static std::array<std::optional<std::vector<std::string>>, 9> cache;
  return cache;
}

// A range test, so it relies on the enum keeping the eight room types contiguous from Bg to Water.
// Head is handled apart in AddDecorateItem.
bool IsRoomType(DecorateTypeEnum type) { return type >= DecorateTypeEnum::Bg && type <= DecorateTypeEnum::Water; }

// The joined member of the owned record behind a list slot.
std::string DecorateDataList::*JoinedMember(std::size_t slot) {
  // The order must follow the enum from Bg to Water, with the rewarded groups last at
  // kRewardGroupSlot. A swapped pair would read and save one type's ids under another's member.
  // The index is not checked, so slot must be 0 to 8.
  static constexpr std::array<std::string DecorateDataList::*, 9> members{
      &DecorateDataList::m_BgLists,    &DecorateDataList::m_ActionLists, &DecorateDataList::m_ColorLists,
      &DecorateDataList::m_HouseLists, &DecorateDataList::m_ToyLists,    &DecorateDataList::m_ScaffoldLists,
      &DecorateDataList::m_BowlLists,  &DecorateDataList::m_WaterLists,  &DecorateDataList::m_RewardGroupLists};
  return members[slot];
}

// Parses a slot at its first read and serves the cached vector afterwards: "1001_1002" in
// m_BgLists becomes {"1001", "1002"} in slot 0. The reference points into the cache, so it must
// not be kept across a write to any owned list, since a write resets every slot.
const std::vector<std::string>& ListAt(std::size_t slot) {
  auto& cached = ListCache()[slot];
  if (!cached) {
    const std::string& joined = DecorateDataModule::GetDecorateDataList().*JoinedMember(slot);
    // An empty string is mapped to an empty list here, so a type with nothing owned does not
    // depend on how Split treats empty input.
    cached = joined.empty() ? std::vector<std::string>{} : Framework::StringUtil::Split(joined, "_", false);
  }
  return *cached;
}

// Takes the list by value, so the caller's data survives the cache reset inside UpdateListData.
// Ids must not contain "_", or one id would come back as two when the string is parsed again.
void SetListAt(std::size_t slot, std::vector<std::string> value) {
  const std::string joined = Framework::StringUtil::Join(value, "_");
  std::string DecorateDataList::*member = JoinedMember(slot);
  DecorateDataModule::UpdateListData([&](DecorateDataList& d) { d.*member = joined; });
  // Must come after UpdateListData, which clears all nine slots: stored earlier, this list would
  // be dropped at once. The other eight slots stay unset until their next read.
  ListCache()[slot] = std::move(value);
}

// A whole-record write (a restore from the cloud, a merge) replaces every owned list: the
// parsed lists are dropped and read again from the new record at their next use.
void ForgetParsedLists() {
  for (auto& list : ListCache()) list.reset();
}

// Valid for room types only: Bg gives 0 and Water gives 7. Callers check IsRoomType first, because
// a type value of 0 would wrap round to a huge index.
std::size_t SlotOf(DecorateTypeEnum type) { return static_cast<std::size_t>(type) - 1; }

bool Contains(const std::vector<std::string>& list, const std::string& id) { return std::find(list.begin(), list.end(), id) != list.end(); }

}  // namespace

void DecorateDataModule::SetDecorateScoreSink(DecorateScoreSink sink) { ScoreSink() = std::move(sink); }

// Only the background and the action have a starting id. The empty string for the rest means
// nothing is placed. These ids repeat the member initialisers of DecorateData and
// DecorateDataList, so change them together.
std::string DecorateDataModule::GetDecorateDefaultId(DecorateTypeEnum type) {
  switch (type) {
    case DecorateTypeEnum::Bg: return "1001";
    case DecorateTypeEnum::Action: return "2001";
    default: return "";
  }
}
// The starting list holds just the equipped default, and a single id needs no separator, so the id
// itself is already a valid joined string.
std::string DecorateDataModule::GetDecorateDefaultListId(DecorateTypeEnum type) { return GetDecorateDefaultId(type); }

const DecorateData& DecorateDataModule::GetDecorateData() { return EquipRecord().Get(); }
void DecorateDataModule::SetDecorateData(DecorateData value) { EquipRecord().Set(std::move(value)); }
void DecorateDataModule::UpdateData(const std::function<void(DecorateData&)>& updateAction) { EquipRecord().Update(updateAction); }
DecorateData DecorateDataModule::GetDefaultDecorateData() {
  DecorateData data;
  data.m_BgId = GetDecorateDefaultId(DecorateTypeEnum::Bg);
  data.m_ActionId = GetDecorateDefaultId(DecorateTypeEnum::Action);
  return data;
}
// Returns by value, so the caller can alter the result without touching the saved record.
DecorateData DecorateDataModule::CopyDecorateData() { return GetDecorateData(); }
std::string DecorateDataModule::GetEquippedId(DecorateTypeEnum type) { return DecorateFunc::GetDecorateIdByType(GetDecorateData(), type); }
// Types outside the room range are ignored without a log. The id is not compared with the owned
// lists here, so a caller that cares about ownership has to check it first.
void DecorateDataModule::SetEquippedId(DecorateTypeEnum type, std::string id) {
  if (!IsRoomType(type)) return;
  UpdateData([&](DecorateData& d) { DecorateFunc::SetDecorateId(d, type, id); });
}
// The sixteen accessors from here to SetWaterId just fix the type, so a rule added to
// GetEquippedId or SetEquippedId reaches them too.
std::string DecorateDataModule::BgId() { return GetEquippedId(DecorateTypeEnum::Bg); }
void DecorateDataModule::SetBgId(std::string value) { SetEquippedId(DecorateTypeEnum::Bg, std::move(value)); }
std::string DecorateDataModule::ActionId() { return GetEquippedId(DecorateTypeEnum::Action); }
void DecorateDataModule::SetActionId(std::string value) { SetEquippedId(DecorateTypeEnum::Action, std::move(value)); }
std::string DecorateDataModule::ColorId() { return GetEquippedId(DecorateTypeEnum::Color); }
void DecorateDataModule::SetColorId(std::string value) { SetEquippedId(DecorateTypeEnum::Color, std::move(value)); }
std::string DecorateDataModule::HouseId() { return GetEquippedId(DecorateTypeEnum::House); }
void DecorateDataModule::SetHouseId(std::string value) { SetEquippedId(DecorateTypeEnum::House, std::move(value)); }
std::string DecorateDataModule::ToyId() { return GetEquippedId(DecorateTypeEnum::Toy); }
void DecorateDataModule::SetToyId(std::string value) { SetEquippedId(DecorateTypeEnum::Toy, std::move(value)); }
std::string DecorateDataModule::ScaffoldId() { return GetEquippedId(DecorateTypeEnum::Scaffold); }
void DecorateDataModule::SetScaffoldId(std::string value) { SetEquippedId(DecorateTypeEnum::Scaffold, std::move(value)); }
std::string DecorateDataModule::BowlId() { return GetEquippedId(DecorateTypeEnum::Bowl); }
void DecorateDataModule::SetBowlId(std::string value) { SetEquippedId(DecorateTypeEnum::Bowl, std::move(value)); }
std::string DecorateDataModule::WaterId() { return GetEquippedId(DecorateTypeEnum::Water); }
void DecorateDataModule::SetWaterId(std::string value) { SetEquippedId(DecorateTypeEnum::Water, std::move(value)); }

const DecorateDataList& DecorateDataModule::GetDecorateDataList() { return OwnedRecord().Get(); }
void DecorateDataModule::SetDecorateDataList(DecorateDataList value) {
  ForgetParsedLists();
  OwnedRecord().Set(std::move(value));
}
// The action may change any member, so every parsed list is dropped and not just one. Changing the
// owned record by another route would leave ListAt serving old ids.
void DecorateDataModule::UpdateListData(const std::function<void(DecorateDataList&)>& updateAction) {
  ForgetParsedLists();
  OwnedRecord().Update(updateAction);
}
DecorateDataList DecorateDataModule::GetDefaultDecorateDataList() {
  DecorateDataList data;
  data.m_BgLists = GetDecorateDefaultListId(DecorateTypeEnum::Bg);
  data.m_ActionLists = GetDecorateDefaultListId(DecorateTypeEnum::Action);
  return data;
}

const std::vector<std::string>& DecorateDataModule::GetOwnedLists(DecorateTypeEnum type) {
  // Gives types without a slot, such as Head, an empty list that outlives the call, as the
  // function returns a reference.
  static const std::vector<std::string> none;
  return IsRoomType(type) ? ListAt(SlotOf(type)) : none;
}
void DecorateDataModule::SetOwnedLists(DecorateTypeEnum type, std::vector<std::string> value) {
  if (IsRoomType(type)) SetListAt(SlotOf(type), std::move(value));
}
// The accessors down to SetWaterLists fix the type in the same way. The getters return references
// into the parsed cache, so copy the list before changing it.
const std::vector<std::string>& DecorateDataModule::BgLists() { return GetOwnedLists(DecorateTypeEnum::Bg); }
void DecorateDataModule::SetBgLists(std::vector<std::string> v) { SetOwnedLists(DecorateTypeEnum::Bg, std::move(v)); }
const std::vector<std::string>& DecorateDataModule::ActionLists() { return GetOwnedLists(DecorateTypeEnum::Action); }
void DecorateDataModule::SetActionLists(std::vector<std::string> v) { SetOwnedLists(DecorateTypeEnum::Action, std::move(v)); }
const std::vector<std::string>& DecorateDataModule::ColorLists() { return GetOwnedLists(DecorateTypeEnum::Color); }
void DecorateDataModule::SetColorLists(std::vector<std::string> v) { SetOwnedLists(DecorateTypeEnum::Color, std::move(v)); }
const std::vector<std::string>& DecorateDataModule::HouseLists() { return GetOwnedLists(DecorateTypeEnum::House); }
void DecorateDataModule::SetHouseLists(std::vector<std::string> v) { SetOwnedLists(DecorateTypeEnum::House, std::move(v)); }
const std::vector<std::string>& DecorateDataModule::ToyLists() { return GetOwnedLists(DecorateTypeEnum::Toy); }
void DecorateDataModule::SetToyLists(std::vector<std::string> v) { SetOwnedLists(DecorateTypeEnum::Toy, std::move(v)); }
const std::vector<std::string>& DecorateDataModule::ScaffoldLists() { return GetOwnedLists(DecorateTypeEnum::Scaffold); }
void DecorateDataModule::SetScaffoldLists(std::vector<std::string> v) { SetOwnedLists(DecorateTypeEnum::Scaffold, std::move(v)); }
const std::vector<std::string>& DecorateDataModule::BowlLists() { return GetOwnedLists(DecorateTypeEnum::Bowl); }
void DecorateDataModule::SetBowlLists(std::vector<std::string> v) { SetOwnedLists(DecorateTypeEnum::Bowl, std::move(v)); }
const std::vector<std::string>& DecorateDataModule::WaterLists() { return GetOwnedLists(DecorateTypeEnum::Water); }
void DecorateDataModule::SetWaterLists(std::vector<std::string> v) { SetOwnedLists(DecorateTypeEnum::Water, std::move(v)); }
// The rewarded groups belong to no decoration type, so these two address their slot directly and
// skip the IsRoomType check.
const std::vector<std::string>& DecorateDataModule::RewardGroupLists() { return ListAt(kRewardGroupSlot); }
void DecorateDataModule::SetRewardGroupLists(std::vector<std::string> v) { SetListAt(kRewardGroupSlot, std::move(v)); }

// Adds a group once: with "3_5" saved, adding "7" saves "3_5_7", while adding "5" again writes
// nothing to the list.
void DecorateDataModule::AddRewardGroup(const std::string& groupId) {
  if (groupId.empty()) return;
  if (!Contains(RewardGroupLists(), groupId)) {
    // A copy is needed because the getter's reference points into the cache that
    // SetRewardGroupLists resets.
    std::vector<std::string> groups = RewardGroupLists();
    groups.push_back(groupId);
    SetRewardGroupLists(std::move(groups));
  }
  // Stands outside the check above, so a group already in the list still has its red point
  // removed.
  RedPointDataModule::RemoveDecorateGroupId(groupId);
}

// An empty id or one missing from the decoration table ends the call before anything is stored,
// marked or scored.
void DecorateDataModule::AddDecorateItem(const std::string& decorateId) {
  if (decorateId.empty()) return;
  const auto row = Table::DataTableManager::Inst().GetDataTableByID<Table::TableDecorate>(decorateId);
  if (!row) {
    Framework::LogManager::LogWarning("装扮不存在，无法获得:" + decorateId);
    return;
  }
  const DecorateTypeEnum type = row->DecorateType;
  if (IsRoomType(type)) {
    if (!Contains(GetOwnedLists(type), decorateId)) {
      // Copied for the same reason as in AddRewardGroup: the write resets the slot this reference
      // points into.
      std::vector<std::string> owned = GetOwnedLists(type);
      owned.push_back(decorateId);
      SetOwnedLists(type, std::move(owned));
    }
  } else if (type == DecorateTypeEnum::Head) {
    // An avatar goes to the player's profile, so no list in this module changes, but it still
    // reaches the red point and the score below.
    PlayerDataModule::AddHeadId(decorateId);
  } else {
    // A row without a slot cannot be owned, so it is neither marked nor scored.
    Framework::LogManager::LogWarning("装扮类型无效，无法获得:" + decorateId);
    return;
  }
  RedPointDataModule::AddDecorateId(decorateId);
  if (ScoreSink()) ScoreSink()(1);
}

// Reads false until a value has been saved.
bool DecorateDataModule::PictureShareData() { return Framework::PlayerPrefsUtil::GetBool(GameDefine::PictureShareData, false); }
// This flag is stored directly in the preferences and not in a SavedRecord, so no record callback
// runs for it and the archive has to be marked dirty by hand.
void DecorateDataModule::SetPictureShareData(bool value) {
  Framework::PlayerPrefsUtil::SetBool(GameDefine::PictureShareData, value);
  Framework::LogManager::Log("PictureShareData 有脏数据，需要上传!!!");
  TapCloudSaveManager::Instance().MarkArchiveDataDirty();
}

// Drops both records' caches and the parsed lists together. If the parsed lists stayed, ListAt
// would go on returning ids from the forgotten record.
void DecorateDataModule::ForgetCache() {
  EquipRecord().ForgetCache();
  OwnedRecord().ForgetCache();
  ForgetParsedLists();
}

}  // namespace meowt
