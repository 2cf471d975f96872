#include "home/CloudArchiveRecords.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "decoration/DecorateDataModule.h"
#include "decoration/RedPointDataModule.h"
#include "framework/json/JsonCodec.h"
#include "framework/json/JsonUtil.h"
#include "framework/util/StringUtil.h"
#include "home/GuideDataModule.h"
#include "platform/cloud/GameArchiveData.h"
#include "player/PlayerDataModule.h"
#include "puzzle/CombatDataModule.h"
#include "puzzle/core/CombatConst.h"
#include "tables/DataTableManager.h"
#include "tables/TableDecorate.h"
#include "tables/TableDecorateGroup.h"
#include "tables/TableGuide.h"

namespace meowt {
namespace {

using Table::DecorateTypeEnum;
using Write = std::function<void()>;

// Reads a record strictly: unlike the lenient reader of the saved modules, a member of the
// wrong kind refuses the whole value instead of keeping its default. Missing members keep the
// record's defaults, as everywhere.
template <class T>
bool ReadStrict(const nlohmann::json& value, T& record, std::string& error) {
  // Read can return true and still leave complaints in the context, so both are checked. Only the
  // first complaint is passed on, or a general text when there is none. Callers must not use
  // `record` after a false return, as it may be partly filled.
  Framework::JsonReadContext context(T::RecordName());
  const bool ok = Framework::JsonCodec<T>::Read(value, record, context);
  if (ok && context.Errors().empty()) return true;
  error = context.Errors().empty() ? std::string("无法读取") : context.Errors().front();
  return false;
}

// The ids of a list joined with "_" (empty pieces dropped: an empty list is stored as "").
std::vector<std::string> Pieces(const std::string& joined) { return Framework::StringUtil::Split(joined, "_", true); }

// Compares whole ids. With the list "12_30", the id "1" is not found, whereas a substring search
// of the joined text would match it.
bool Contains(const std::vector<std::string>& ids, const std::string& id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Whether `id` is a decoration of `type` in the decoration table.
bool IsDecoration(const std::string& id, DecorateTypeEnum type) {
  // An id missing from the table and an id of another type both give false, so a bowl cannot pass
  // as a toy.
  const auto row = Table::DataTableManager::Inst().GetDataTableByID<Table::TableDecorate>(id);
  return row != nullptr && row->DecorateType == type;
}

bool IsAnyDecoration(const std::string& id) {
  return Table::DataTableManager::Inst().GetDataTableByID<Table::TableDecorate>(id) != nullptr;
}

bool IsGroup(const std::string& id) { return Table::DataTableManager::Inst().GetDataTableByID<Table::TableDecorateGroup>(id) != nullptr; }

bool IsGuide(const std::string& id) { return Table::DataTableManager::Inst().GetDataTableByID<Table::TableGuide>(id) != nullptr; }

bool IsDigits(const std::string& text) {
  // The empty check is needed because all_of is true for an empty range. Signs and spaces fail
  // too: "12" passes, "-1" does not.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The eight room slots: the equipped member, the owned member and the type.
struct RoomSlot {
  // Pointers to members let one loop serve all the slots: `data.*(slot.equipped)` reads the id in
  // use and `owned.*(slot.owned)` the joined list it must appear in. `name` is used only in error
  // texts.
  std::string DecorateData::*equipped;
  std::string DecorateDataList::*owned;
  DecorateTypeEnum type;
  const char* name;
};

// PrepareDecorate and PrepareDecorateList both walk this table. The two members and the type in a
// row must belong to the same slot, or valid downloads would be refused; a slot left out would go
// unchecked in both.
constexpr std::array<RoomSlot, 8> kRoomSlots{{
    {&DecorateData::m_BgId, &DecorateDataList::m_BgLists, DecorateTypeEnum::Bg, "m_BgId"},
    {&DecorateData::m_ActionId, &DecorateDataList::m_ActionLists, DecorateTypeEnum::Action, "m_ActionId"},
    {&DecorateData::m_ColorId, &DecorateDataList::m_ColorLists, DecorateTypeEnum::Color, "m_ColorId"},
    {&DecorateData::m_HouseId, &DecorateDataList::m_HouseLists, DecorateTypeEnum::House, "m_HouseId"},
    {&DecorateData::m_ToyId, &DecorateDataList::m_ToyLists, DecorateTypeEnum::Toy, "m_ToyId"},
    {&DecorateData::m_ScaffoldId, &DecorateDataList::m_ScaffoldLists, DecorateTypeEnum::Scaffold, "m_ScaffoldId"},
    {&DecorateData::m_BowlId, &DecorateDataList::m_BowlLists, DecorateTypeEnum::Bowl, "m_BowlId"},
    {&DecorateData::m_WaterId, &DecorateDataList::m_WaterLists, DecorateTypeEnum::Water, "m_WaterId"},
}};

// The owned lists a downloaded DecorateData is checked against: the payload's own when it
// carries them (already checked, or the payload is refused anyway), else the device's.
DecorateDataList OwnedLists(const nlohmann::json& payload) {
  const auto it = payload.find("DecorateDataList");
  if (it != payload.end() && it->is_object()) {
    // Starts from the defaults, as PrepareDecorateList does, so both functions see the same
    // ownership. A list missing from the payload's record therefore means the default list, not
    // the device's.
    DecorateDataList lists = DecorateDataModule::GetDefaultDecorateDataList();
    std::string ignored;
    if (ReadStrict(*it, lists, ignored)) return lists;
  }
  return DecorateDataModule::GetDecorateDataList();
}

// Both bounds are inclusive, and `error` is written only on failure. With bounds 1 and 101, the
// values 1 and 101 pass, while 0 and 102 are refused.
bool CheckRange(std::int32_t value, std::int32_t lo, std::int32_t hi, const char* name, std::string& error) {
  if (value >= lo && value <= hi) return true;
  error = std::string(name) + " 超出范围: " + std::to_string(value);
  return false;
}

Write PrepareCombat(const nlohmann::json& value, const nlohmann::json&, std::string& error) {
  GameCombatData data = CombatDataModule::GetDefaultGameCombatData();
  if (!ReadStrict(value, data, error)) return {};
  // Both level counters may stand one past the last level. If MaxLevelCount were 100, a counter of
  // 101 would still be accepted and 102 would refuse the record. The shown level has no such
  // ceiling: its upper bound is just the largest 32-bit value. The checks stop at the first
  // failure, so `error` names that counter.
  constexpr std::int32_t kLastMain = CombatConst::MaxLevelCount + 1;
  if (!CheckRange(data.m_GameLevel, 1, kLastMain, "m_GameLevel", error) ||
      !CheckRange(data.m_LevelLoop, 1, kLastMain, "m_LevelLoop", error) ||
      !CheckRange(data.m_GameShowLevel, 1, INT32_MAX, "m_GameShowLevel", error)) {
    return {};
  }
  // The closure holds its own copy of the parsed record, so it can run after the JSON value and
  // this call's locals are gone. The other Prepare functions do the same.
  return [data] { CombatDataModule::SetGameCombatData(data); };
}

// Turns a combat record into one number by which two sides can be compared. A value that fails the
// strict read has no progress at all, which differs from progress 0. With a shown level of 130 and
// a main level of 101 the result is 130. Ranges are not checked here; PrepareCombat does that.
std::optional<std::int64_t> CombatProgress(const nlohmann::json& value) {
  GameCombatData data = CombatDataModule::GetDefaultGameCombatData();
  std::string ignored;
  if (!ReadStrict(value, data, ignored)) return std::nullopt;
  // The shown level rises with every win; it is never below the main-level counter.
  return std::max<std::int64_t>(data.m_GameShowLevel, data.m_GameLevel);
}

Write PrepareDecorate(const nlohmann::json& value, const nlohmann::json& payload, std::string& error) {
  DecorateData data = DecorateDataModule::GetDefaultDecorateData();
  if (!ReadStrict(value, data, error)) return {};
  // Ownership is judged by the lists in the same payload when they can be read. Otherwise a
  // download that brings a new piece and equips it would be refused because the device does not
  // own that piece yet.
  const DecorateDataList owned = OwnedLists(payload);
  for (const RoomSlot& slot : kRoomSlots) {
    const std::string& id = data.*(slot.equipped);
    // An empty id means that nothing is equipped in the slot, which is valid and needs no table
    // row or ownership.
    if (id.empty()) continue;
    // The table is checked before ownership so that the error tells an unknown or wrongly typed id
    // from a real piece the player does not own.
    if (!IsDecoration(id, slot.type)) {
      error = std::string(slot.name) + " 不是已知的装饰: " + id;
      return {};
    }
    if (!Contains(Pieces(owned.*(slot.owned)), id)) {
      error = std::string(slot.name) + " 装备了未拥有的装饰: " + id;
      return {};
    }
  }
  return [data] { DecorateDataModule::SetDecorateData(data); };
}

Write PrepareDecorateList(const nlohmann::json& value, const nlohmann::json&, std::string& error) {
  DecorateDataList data = DecorateDataModule::GetDefaultDecorateDataList();
  if (!ReadStrict(value, data, error)) return {};
  for (const RoomSlot& slot : kRoomSlots) {
    // One unknown id refuses the whole record; the list is never trimmed to its valid part. An
    // empty list yields no pieces and passes.
    for (const std::string& id : Pieces(data.*(slot.owned))) {
      if (!IsDecoration(id, slot.type)) {
        error = "拥有列表中有未知的装饰: " + id;
        return {};
      }
    }
  }
  for (const std::string& id : Pieces(data.m_RewardGroupLists)) {
    if (!IsGroup(id)) {
      error = "m_RewardGroupLists 中有未知的组合: " + id;
      return {};
    }
  }
  return [data] { DecorateDataModule::SetDecorateDataList(data); };
}

Write PreparePlayer(const nlohmann::json& value, const nlohmann::json&, std::string& error) {
  PlayerData data = PlayerDataModule::GetDefaultPlayerData();
  if (!ReadStrict(value, data, error)) return {};
  const std::vector<std::string> heads = Pieces(data.m_HeadList);
  for (const std::string& id : heads) {
    if (!IsDecoration(id, DecorateTypeEnum::Head)) {
      error = "m_HeadList 中有未知的头像: " + id;
      return {};
    }
  }
  // Unlike a room slot, the avatar may not be empty: Pieces drops empty parts, so an empty id is
  // never found in `heads`. The id must also be in this same record's m_HeadList; the device's own
  // list is not consulted.
  if (!IsDecoration(data.m_HeadId, DecorateTypeEnum::Head) || !Contains(heads, data.m_HeadId)) {
    error = "m_HeadId 不是已拥有的头像: " + data.m_HeadId;
    return {};
  }
  return [data] { PlayerDataModule::SetPlayerData(data); };
}

Write PrepareReview(const nlohmann::json& value, const nlohmann::json&, std::string& error) {
  ReviewData data = PlayerDataModule::GetDefaultReviewData();
  // The strict read is the only check for this record: its values are not compared with a table or
  // a range.
  if (!ReadStrict(value, data, error)) return {};
  return [data] { PlayerDataModule::SetReviewData(data); };
}

Write PrepareRedPoint(const nlohmann::json& value, const nlohmann::json&, std::string& error) {
  RedPointData data = RedPointDataModule::GetDefaultRedPointData();
  if (!ReadStrict(value, data, error)) return {};
  // Marks may point at decorations of any type, so only the id's existence is checked here, not
  // its slot. Whether the player owns the piece is not checked either.
  for (const std::string& id : data.m_DecorateIds) {
    if (!IsAnyDecoration(id)) {
      error = "m_DecorateIds 中有未知的装饰: " + id;
      return {};
    }
  }
  for (const std::string& id : data.m_DecorateGroupIds) {
    if (!IsGroup(id)) {
      error = "m_DecorateGroupIds 中有未知的组合: " + id;
      return {};
    }
  }
  return [data] { RedPointDataModule::SetRedPointData(data); };
}

Write PrepareGuide(const nlohmann::json& value, const nlohmann::json&, std::string& error) {
  GuideData data = GuideDataModule::GetDefaultData();
  if (!ReadStrict(value, data, error)) return {};
  // A finished guide may rest on an id past the last row; a running one must stand on a row.
  if (data.m_IsGuideComplete ? !IsDigits(data.m_GuideIndex) : !IsGuide(data.m_GuideIndex)) {
    error = "m_GuideIndex 不是已知的引导: " + data.m_GuideIndex;
    return {};
  }
  return [data] { GuideDataModule::SetGuideData(data); };
}

Write PreparePictureShare(const nlohmann::json& value, const nlohmann::json&, std::string& error) {
  // This record is a bare JSON boolean with no members, so it bypasses ReadStrict. The number 1
  // and the string "true" are both refused.
  if (!value.is_boolean()) {
    error = std::string("PictureShareData 应为 true 或 false，实际为 ") + value.type_name();
    return {};
  }
  const bool flag = value.get<bool>();
  return [flag] { DecorateDataModule::SetPictureShareData(flag); };
}

Write PrepareReserve(const nlohmann::json& value, const nlohmann::json&, std::string& error) {
  ReserveData data = PlayerDataModule::GetDefaultReserveData();
  if (!ReadStrict(value, data, error)) return {};
  return [data] { PlayerDataModule::SetReserveData(data); };
}

Write PrepareRemoveAds(const nlohmann::json& value, const nlohmann::json&, std::string& error) {
  RemoveAdsData data = CombatDataModule::GetDefaultRemoveAdsData();
  if (!ReadStrict(value, data, error)) return {};
  // Zero is valid for a player who has watched nothing; only a negative count is refused, since
  // the upper bound is the type's own limit.
  if (!CheckRange(data.m_RewardedVideoCount, 0, INT32_MAX, "m_RewardedVideoCount", error)) return {};
  return [data] { CombatDataModule::SetRemoveAdsData(data); };
}

// Wraps a module getter as a record reader. The getter is called each time the reader runs, not at
// registration, so the JSON reflects the module's data at that moment.
template <class T>
std::function<std::string()> ReadJson(const T& (*getter)()) {
  return [getter] { return Framework::JsonUtil::SerializeObjToJson(getter()); };
}

// After a merge: a group whose reward was taken on either side is no longer marked complete.
void FixMergedPayload(nlohmann::json& payload) {
  // The two records merge by separate rules, so the union can bring in a reward taken on one side
  // while the other side's mark for that group survives. This step needs both records and leaves
  // the payload unchanged if either one, or the member it needs, is missing or of the wrong kind.
  const auto lists = payload.find("DecorateDataList");
  const auto marks = payload.find("RedPointData");
  if (lists == payload.end() || marks == payload.end() || !lists->is_object() || !marks->is_object()) return;
  const auto rewarded = lists->find("m_RewardGroupLists");
  const auto groups = marks->find("m_DecorateGroupIds");
  if (rewarded == lists->end() || !rewarded->is_string() || groups == marks->end() || !groups->is_array()) return;
  // With m_RewardGroupLists "3_5" and marks ["5", "7"], the group "5" has been taken and ["7"]
  // remains.
  const std::vector<std::string> taken = Pieces(rewarded->get<std::string>());
  nlohmann::json kept = nlohmann::json::array();
  for (const nlohmann::json& id : *groups) {
    // An id that is not a string is kept as it is; the type test comes first because
    // get<std::string>() throws on any other kind.
    if (!id.is_string() || !Contains(taken, id.get<std::string>())) kept.push_back(id);
  }
  *groups = std::move(kept);
}

using Rule = ArchiveMergeRule;

}  // namespace

// How each record merges when the device and the cloud both changed it: what is owned or
// taken only grows (union, or), level counters take the further progress, prop counts add up
// what each side earned and spent, red points keep each side's additions and removals, and
// the rest comes from the side that changed it (the one with more progress when both did).
void RegisterCloudArchiveRecords() {
  // The combat record is the only one with a progress function. m_LevelLoop is not named in the
  // rules, so it follows the side the record is taken from.
  GameArchiveData::RegisterRecord("GameCombatData", {ReadJson(&CombatDataModule::GetGameCombatData),
                                                     &PrepareCombat,
                                                     &CombatProgress,
                                                     {{{"m_GameLevel", Rule::Max},
                                                       {"m_GameShowLevel", Rule::Max},
                                                       {"m_ClearCount", Rule::Delta},
                                                       {"m_ShuffleCount", Rule::Delta},
                                                       {"m_GrabCount", Rule::Delta},
                                                       {"m_FlipCount", Rule::Delta}}}});
  // No merge rule is given, so the equipped set is not mixed piece by piece. The owned lists below
  // merge by union, so a piece owned on the chosen side is still owned after the merge and passes
  // PrepareDecorate.
  GameArchiveData::RegisterRecord("DecorateData", {ReadJson(&DecorateDataModule::GetDecorateData), &PrepareDecorate, {}, {}});
  // An empty member list followed by a rule applies that rule to the record as a whole, instead of
  // naming members one by one.
  GameArchiveData::RegisterRecord("DecorateDataList",
                                  {ReadJson(&DecorateDataModule::GetDecorateDataList), &PrepareDecorateList, {}, {{}, Rule::Union}});
  // Only the owned avatars are united. The avatar in use comes from one side and stays within the
  // united list, as PreparePlayer requires.
  GameArchiveData::RegisterRecord("PlayerData",
                                  {ReadJson(&PlayerDataModule::GetPlayerData), &PreparePlayer, {}, {{{"m_HeadList", Rule::Union}}}});
  GameArchiveData::RegisterRecord("ReviewData", {ReadJson(&PlayerDataModule::GetReviewData), &PrepareReview, {}, {{}, Rule::Or}});
  GameArchiveData::RegisterRecord("RedPointData",
                                  {ReadJson(&RedPointDataModule::GetRedPointData), &PrepareRedPoint, {}, {{}, Rule::Marks}});
  // The index and the flag merge separately, so a finished flag can meet an index from the other
  // side. PrepareGuide accepts that pair as long as the index is made of digits.
  GameArchiveData::RegisterRecord(
      "GuideData",
      {ReadJson(&GuideDataModule::GetGuideData), &PrepareGuide, {}, {{{"m_GuideIndex", Rule::Max}, {"m_IsGuideComplete", Rule::Or}}}});
  // The getter returns a plain bool, so the reader writes the JSON literal itself, in the form
  // PreparePictureShare expects.
  GameArchiveData::RegisterRecord(
      "PictureShareData",
      {[] { return std::string(DecorateDataModule::PictureShareData() ? "true" : "false"); }, &PreparePictureShare, {}, {{}, Rule::Or}});
  GameArchiveData::RegisterRecord("ReserveData", {ReadJson(&PlayerDataModule::GetReserveData), &PrepareReserve, {}, {{}, Rule::Union}});
  GameArchiveData::RegisterRecord("RemoveAdsData", {ReadJson(&CombatDataModule::GetRemoveAdsData),
                                                    &PrepareRemoveAds,
                                                    {},
                                                    {{{"m_RewardedVideoCount", Rule::Max}, {"IsGetReward", Rule::Or}}}});
  GameArchiveData::SetMergeFixup(&FixMergedPayload);
}

}  // namespace meowt
