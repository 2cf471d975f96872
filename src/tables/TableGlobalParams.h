#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "tables/IData.h"

namespace Table {

// One numbered integer that tunes the game, such as a level threshold or a reward id (asset
// GlobalParams; the game reads "1001" to "1007"). Rows are shared read-only.
class TableGlobalParams : public IData {
public:
  // The column names in cell order, for data-error messages.
  static constexpr std::array<std::string_view, 2> Columns{"ID", "m_Param"};

  // Parameter identifier.
  std::string ID;
  // The value.
  std::int32_t m_Param = 0;

  // The identifier.
  const std::string& GetID() const override { return ID; }
  // Reads the two cells of one line.
  void ParseDataRow(std::string_view input) override;
};

}  // namespace Table
