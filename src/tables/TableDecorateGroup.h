#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tables/IData.h"

namespace Table {

// A set of decorations whose completion earns a reward, shown in the collection atlas (asset
// DecorateGroup). Rows are built by DataTableManager and shared read-only.
class TableDecorateGroup : public IData {
public:
  // The column names in cell order, for data-error messages.
  static constexpr std::array<std::string_view, 7> Columns{"ID", "DecorateGroupName", "Desc", "Num", "DecArray", "Reward", "IconPath"};

  // Group identifier.
  std::string ID;
  // Display name.
  std::string DecorateGroupName;
  // Description shown in the group info dialog.
  std::string Desc;
  // Member count as authored; the game counts DecArray instead.
  std::int32_t Num = 0;
  // Identifiers of the member decorations, in display order.
  std::vector<std::string> DecArray;
  // Identifier of the decoration granted when every member is owned and the reward is claimed.
  std::string Reward;
  // Asset address of the group's icon picture.
  std::string IconPath;

  // The identifier.
  const std::string& GetID() const override { return ID; }
  // Reads the seven cells of one line.
  void ParseDataRow(std::string_view input) override;
};

}  // namespace Table
