#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "tables/IData.h"
#include "tables/Vector2Int.h"

namespace Table {

// One step of the tutorial guide (asset Guide); identifiers are Step x 1000 + the position
// within the step, counted from 1. Rows are shared read-only.
class TableGuide : public IData {
public:
  // The column names in cell order, for data-error messages.
  static constexpr std::array<std::string_view, 6> Columns{"ID", "Desc", "GuideType", "Step", "IsContinue", "ClickArea"};

  // Guide identifier.
  std::string ID;
  // The text the guide dialog shows for this row.
  std::string Desc;
  // Kind of row as authored (animation, text, target, action); read by nothing.
  std::int32_t GuideType = 0;
  // The sequence the row belongs to.
  std::int32_t Step = 0;
  // When the game restarts on this row: true resumes at the next sequence, false restarts
  // this one.
  bool IsContinue = false;
  // Width and height, in UI units, of the click area over the highlighted control.
  Vector2Int ClickArea;

  // The identifier.
  const std::string& GetID() const override { return ID; }
  // Reads the six cells of one line.
  void ParseDataRow(std::string_view input) override;
};

}  // namespace Table
