#pragma once

#include <array>
#include <string>
#include <string_view>

#include "tables/IData.h"

namespace Table {

// One look of a board cat: a skeleton model and the skin applied inside it (asset Skin).
// Rows are shared read-only.
class TableSkin : public IData {
public:
  // The column names in cell order, for data-error messages.
  static constexpr std::array<std::string_view, 4> Columns{"ID", "IconPath", "SpinePath", "SkinName"};

  // Skin identifier.
  std::string ID;
  // Asset address of the skin's icon picture; read by nothing.
  std::string IconPath;
  // Address of the cat model instantiated for each board cat.
  std::string SpinePath;
  // Name of the skin applied inside that model.
  std::string SkinName;

  // The identifier.
  const std::string& GetID() const override { return ID; }
  // Reads the four cells of one line.
  void ParseDataRow(std::string_view input) override;
};

}  // namespace Table
