#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tables/IData.h"

namespace Table {

// The skins usable together in one level; every board cat of the level draws one of them
// (asset SkinGroup). Rows are shared read-only.
class TableSkinGroup : public IData {
public:
  // The column names in cell order, for data-error messages.
  static constexpr std::array<std::string_view, 2> Columns{"ID", "SkinArray"};

  // Skin group identifier.
  std::string ID;
  // Identifiers of skin rows.
  std::vector<std::int32_t> SkinArray;

  // The identifier.
  const std::string& GetID() const override { return ID; }
  // Reads the two cells of one line.
  void ParseDataRow(std::string_view input) override;
};

}  // namespace Table
