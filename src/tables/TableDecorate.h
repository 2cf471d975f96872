#pragma once

#include <array>
#include <string>
#include <string_view>

#include "tables/DecorateTypeEnum.h"
#include "tables/IData.h"

namespace Table {

// One decoration, the item the player collects and puts on the cat or in its room (asset
// Decorate). Rows are built by DataTableManager and shared read-only with every caller.
class TableDecorate : public IData {
public:
  // The column names in cell order, for data-error messages.
  static constexpr std::array<std::string_view, 8> Columns{"ID",    "DecorateType", "DecorateName", "Desc",
                                                           "Group", "IsDefault",    "IconPath",     "ResPath"};

  // Decoration identifier, referred to by saved data, level rewards, groups and parameters.
  std::string ID;
  // The slot the decoration fills.
  DecorateTypeEnum DecorateType = DecorateTypeEnum::None;
  // Display name.
  std::string DecorateName;
  // Description shown in the info and reward dialogs.
  std::string Desc;
  // Identifier of the decoration group it belongs to; empty for none.
  std::string Group;
  // A default decoration, left out of the per-type lists of collectable decorations.
  bool IsDefault = false;
  // Asset address of the icon picture.
  std::string IconPath;
  // The resource: an animation name for Action, the cat model's address for Color, the room
  // picture's address for the room slots.
  std::string ResPath;

  // The identifier.
  const std::string& GetID() const override { return ID; }
  // Reads the eight cells of one line.
  void ParseDataRow(std::string_view input) override;
};

}  // namespace Table
