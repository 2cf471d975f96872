#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tables/IData.h"

namespace Table {

// The configuration of one level, looked up by the level number in decimal (asset Level).
// Rows are shared read-only.
class TableLevel : public IData {
public:
  // The column names in cell order, for data-error messages.
  static constexpr std::array<std::string_view, 3> Columns{"ID", "RewardId", "SkinGroupArray"};

  // The level number in decimal.
  std::string ID;
  // The decoration granted when the level is won in the main sequence; 0 or less grants none.
  std::int32_t RewardId = 0;
  // Skin group identifiers; one is picked at random at each level start.
  std::vector<std::int32_t> SkinGroupArray;

  // The identifier.
  const std::string& GetID() const override { return ID; }
  // Reads the three cells of one line.
  void ParseDataRow(std::string_view input) override;
};

}  // namespace Table
