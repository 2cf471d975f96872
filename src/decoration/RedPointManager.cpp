/*
 * Works out the badge answers afresh from the saved marks on each call. Type badges look up the
 * table row of marked decorations until one fits, while entry and group badges need only the id
 * lists. Nothing is cached, so an answer is as current as RedPointDataModule.
 */
#include "decoration/RedPointManager.h"

#include <algorithm>

#include "decoration/RedPointDataModule.h"
#include "tables/DataTableManager.h"
#include "tables/TableDecorate.h"

namespace meowt {

using Table::DecorateTypeEnum;

namespace {

// Whether some marked decoration has a table row whose type satisfies `test`.
template <class Test>
bool AnyMarkedOfType(Test test) {
  auto& tables = Table::DataTableManager::Inst();
  const auto& ids = RedPointDataModule::DecorateIds();
  return std::any_of(ids.begin(), ids.end(), [&](const std::string& id) {
    const auto row = tables.GetDataTableByID<Table::TableDecorate>(id);
    // A mark without a row counts as no match, and the search goes on to the next id.
    return row && test(row->DecorateType);
  });
}

bool Contains(const std::vector<std::string>& list, const std::string& id) { return std::find(list.begin(), list.end(), id) != list.end(); }

}  // namespace

// With one avatar marked and no group, this is false and IsHeadRed is true; a marked group makes
// this true whatever the decorations are.
bool RedPointManager::IsHouseRed() const {
  // A mark without a table row lights nothing: no entry on any screen could clear it.
  return IsAtlasRed() || AnyMarkedOfType([](DecorateTypeEnum t) { return t != DecorateTypeEnum::Head; });
}
bool RedPointManager::IsHeadRed() const {
  return AnyMarkedOfType([](DecorateTypeEnum t) { return t == DecorateTypeEnum::Head; });
}
bool RedPointManager::IsDecorateRed(DecorateTypeEnum type) const {
  return AnyMarkedOfType([type](DecorateTypeEnum t) { return t == type; });
}
bool RedPointManager::IsDecorateRed(const std::string& id) const { return !id.empty() && Contains(RedPointDataModule::DecorateIds(), id); }
bool RedPointManager::IsAtlasRed() const { return !RedPointDataModule::DecorateGroupIds().empty(); }
bool RedPointManager::IsDecorateGroupRed() const { return IsAtlasRed(); }
bool RedPointManager::IsDecorateGroupRed(const std::string& groupId) const {
  return !groupId.empty() && Contains(RedPointDataModule::DecorateGroupIds(), groupId);
}

}  // namespace meowt
