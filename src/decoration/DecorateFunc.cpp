/*
 * Answers decoration queries by joining the table row of an id, the owned lists kept by
 * DecorateDataModule and PlayerDataModule, and an equipment record passed in by the caller.
 * Picture queries go from id to row to address to sprite, and a missing row or address ends in a
 * null sprite. Queries by room type share one mapping from type to record member for both reading
 * and writing. Nothing is cached here, so each call sees the current tables and lists.
 */
#include "decoration/DecorateFunc.h"

#include <algorithm>
#include <optional>

#include "decoration/DecorateConst.h"
#include "decoration/DecorateDataModule.h"
#include "framework/asset/AddressableManager.h"
#include "framework/util/StringUtil.h"
#include "player/PlayerDataModule.h"
#include "tables/DataTableManager.h"
#include "tables/TableDecorate.h"

namespace meowt {

using Table::DecorateTypeEnum;

namespace {

std::shared_ptr<const Table::TableDecorate> RowOf(const std::string& id) {
  return Table::DataTableManager::Inst().GetDataTableByID<Table::TableDecorate>(id);
}

std::shared_ptr<engine::Sprite> LoadSprite(const std::string& address) {
  if (address.empty()) return nullptr;
  return Framework::AddressableManager::Instance().LoadResource<engine::Sprite>(address);
}

// Maps a room type to the record field holding its id, so for Toy the expression data.*member is
// data.m_ToyId. Head, None and unknown values give a null member pointer, which callers must test
// because dereferencing it is undefined.
std::string DecorateData::*EquippedMember(DecorateTypeEnum type) {
  switch (type) {
    case DecorateTypeEnum::Bg: return &DecorateData::m_BgId;
    case DecorateTypeEnum::Action: return &DecorateData::m_ActionId;
    case DecorateTypeEnum::Color: return &DecorateData::m_ColorId;
    case DecorateTypeEnum::House: return &DecorateData::m_HouseId;
    case DecorateTypeEnum::Toy: return &DecorateData::m_ToyId;
    case DecorateTypeEnum::Scaffold: return &DecorateData::m_ScaffoldId;
    case DecorateTypeEnum::Bowl: return &DecorateData::m_BowlId;
    case DecorateTypeEnum::Water: return &DecorateData::m_WaterId;
    default: return nullptr;
  }
}

}  // namespace

std::string DecorateFunc::GetIconPathById(const std::string& id, DecorateTypeEnum type) {
  // The type matters just for an empty id; a filled id takes the icon of its own row whatever type
  // is passed.
  if (id.empty()) {
    const auto& defaults = DecorateConst::DecorateDefaultIconPath();
    const auto it = defaults.find(type);
    return it != defaults.end() ? it->second : std::string();
  }
  const auto row = RowOf(id);
  return row ? row->IconPath : std::string();
}

std::shared_ptr<engine::Sprite> DecorateFunc::GetIconById(const std::string& id, DecorateTypeEnum type) {
  return LoadSprite(GetIconPathById(id, type));
}

std::string DecorateFunc::GetResPathById(const std::string& id) {
  if (id.empty()) return {};
  const auto row = RowOf(id);
  return row ? row->ResPath : std::string();
}

std::shared_ptr<engine::Sprite> DecorateFunc::GetResById(const std::string& id) { return LoadSprite(GetResPathById(id)); }

std::shared_ptr<engine::Sprite> DecorateFunc::GetResByType(const DecorateData& data, DecorateTypeEnum type) {
  switch (type) {
    case DecorateTypeEnum::Bg:
    case DecorateTypeEnum::House:
    case DecorateTypeEnum::Toy:
    case DecorateTypeEnum::Scaffold:
    case DecorateTypeEnum::Bowl:
    case DecorateTypeEnum::Water: return GetResById(GetDecorateIdByType(data, type));
    // Action ends here although the record holds an id for it: the ResPath of an action row is an
    // animation name, not a picture address.
    default: return nullptr;
  }
}

std::vector<std::string> DecorateFunc::GetDecorateIdListsByType(DecorateTypeEnum type) {
  std::vector<std::string> ids;
  const auto table = Table::DataTableManager::Inst().GetDataTable<Table::TableDecorate>();
  if (!table) return ids;
  for (const auto& row : table->GetAllData())
    if (row->DecorateType == type && !row->IsDefault) ids.push_back(row->ID);
  return ids;
}

bool DecorateFunc::IsUnlock(const std::string& id, DecorateTypeEnum type) {
  const std::vector<std::string>* owned = nullptr;
  // Head goes first because its list lives in the profile. The range test relies on the
  // enumeration keeping the room types together from Bg to Water.
  if (type == DecorateTypeEnum::Head)
    owned = &PlayerDataModule::HeadLists();
  else if (type >= DecorateTypeEnum::Bg && type <= DecorateTypeEnum::Water)
    owned = &DecorateDataModule::GetOwnedLists(type);
  else
    return false;
  return std::find(owned->begin(), owned->end(), id) != owned->end();
}

bool DecorateFunc::IsUnlock(const std::string& id) {
  const auto row = RowOf(id);
  return row && IsUnlock(id, row->DecorateType);
}

std::vector<std::string>& DecorateFunc::SortDecorateIdListsByType(std::vector<std::string>& ids, DecorateTypeEnum type) {
  // The fields are compared in order of weight, and a false flag sorts before a true one. Owned
  // "1010" and "1002" with locked "1001" come out as "1002", "1010", "1001", since the lock
  // outweighs the number.
  struct Key {
    bool locked;
    bool notNumber;
    std::int64_t number;
    std::string text;
    bool operator<(const Key& o) const {
      if (locked != o.locked) return !locked;
      if (notNumber != o.notNumber) return !notNumber;
      if (number != o.number) return number < o.number;
      // Decides between ids that are not numbers, whose number field is 0 in each key.
      return text < o.text;
    }
  };
  std::vector<std::pair<Key, std::string>> keyed;
  keyed.reserve(ids.size());
  for (std::string& id : ids) {
    const std::optional<std::int64_t> number = Framework::StringUtil::TryParseInt64(id);
    // The key takes its own copy of the id before the move empties ids[i]; the last loop refills
    // those slots in sorted order.
    keyed.push_back({Key{!IsUnlock(id, type), !number.has_value(), number.value_or(0), id}, std::move(id)});
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = std::move(keyed[i].second);
  return ids;
}

std::string DecorateFunc::GetDecorateIdByType(const DecorateData& data, DecorateTypeEnum type) {
  std::string DecorateData::*member = EquippedMember(type);
  return member ? data.*member : std::string();
}

void DecorateFunc::SetDecorateId(DecorateData& data, DecorateTypeEnum type, std::string id) {
  if (std::string DecorateData::*member = EquippedMember(type)) data.*member = std::move(id);
}

}  // namespace meowt
