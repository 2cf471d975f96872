#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "tables/IData.h"
#include "tables/PropTypeEnum.h"

namespace Table {

// One prop of the puzzle (asset Prop; "1001" clear, "1002" shuffle, "1003" grab, "1004"
// flip). Rows are shared read-only.
class TableProp : public IData {
public:
  // The column names in cell order, for data-error messages.
  static constexpr std::array<std::string_view, 6> Columns{"ID", "Name", "PropType", "Icon", "ShowIcon", "ClearCount"};

  // Prop identifier, also used by gift codes.
  std::string ID;
  // Display name as authored; the combat screen shows a name picture instead.
  std::string Name;
  // Which prop this is.
  PropTypeEnum PropType = PropTypeEnum::None;
  // Asset address of the prop button's icon.
  std::string Icon;
  // Asset address of the prop's picture in reward dialogs.
  std::string ShowIcon;
  // How many cats one use acts on: taps for clear and flip, random picks for shuffle and grab.
  std::int32_t ClearCount = 0;

  // The identifier.
  const std::string& GetID() const override { return ID; }
  // Reads the six cells of one line.
  void ParseDataRow(std::string_view input) override;
};

}  // namespace Table
