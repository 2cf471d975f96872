#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/DataTableException.h"
#include "tables/GuideActionEnum.h"
#include "tables/IData.h"
#include "tables/Vector2Int.h"

namespace Table {

// One step of the tutorial guide (asset Guide); identifiers are Step x 1000 + the position
// within the step, counted from 1. Besides its text and click area a row says what its step
// does (Action), at what (Target) and how it waits (TargetWait, AdvanceFirst). Rows are shared
// read-only.
class TableGuide : public IData {
public:
  // The column names in cell order, for data-error messages.
  static constexpr std::array<std::string_view, 10> Columns{"ID",        "Desc",   "GuideType", "Step",       "IsContinue",
                                                            "ClickArea", "Action", "Target",    "TargetWait", "AdvanceFirst"};
  // The columns every line has; a line may stop before the step's own four (it does nothing).
  static constexpr std::size_t RequiredColumns = 6;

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
  // What the step does, in order ("Show|Text"); empty: nothing (the step waits for whatever
  // moves the guide on).
  std::vector<GuideActionEnum> Action;
  // What the step acts on: for Point a target id that a view registers ("home.cat-house",
  // "decorate.item:3001"), for Animation the intro scene, for SuccessDialog the level number.
  std::string Target;
  // How long, in seconds, a Point waits for a target that is there but not shown yet (a menu
  // sliding back) before passing it; 0 passes it at once.
  float TargetWait = 0;
  // Whether a press on the target moves the guide on before the target's handler runs (the
  // handler leaves the scene the guide is in); otherwise a short while after.
  bool AdvanceFirst = false;
  // Why the step cannot be run (an unknown action, a Point without a target, a bad wait):
  // the row is kept for its place in the chain and the step is passed. None when it can.
  std::optional<DataTableException> StepFault;

  // The identifier.
  const std::string& GetID() const override { return ID; }
  // Reads the cells of one line; the six first are required, a bad one throws. A bad step
  // cell does not throw: the row keeps it as StepFault.
  void ParseDataRow(std::string_view input) override;
  // StepFault, for the loader's log.
  const DataTableException* GetRowFault() const override { return StepFault ? &*StepFault : nullptr; }
};

}  // namespace Table
