/*
 * Reads a tutorial row in two parts of different strictness. A bad cell among the first six
 * throws, while the step cells after them are checked in order, and the first fault found is
 * stored in StepFault and ends the parse with no actions kept.
 */
#include "tables/TableGuide.h"

#include <cmath>

#include "tables/DataRowReader.h"
#include "tables/DataTableExtension.h"

namespace Table {

namespace {

constexpr std::size_t kActionCell = 6, kTargetCell = 7, kWaitCell = 8, kAdvanceCell = 9;

// Whether a step of `actions` needs the row's Target.
bool NeedsTarget(const std::vector<GuideActionEnum>& actions) {
  for (GuideActionEnum a : actions)
    if (a == GuideActionEnum::Point || a == GuideActionEnum::Animation || a == GuideActionEnum::SuccessDialog) return true;
  return false;
}

}  // namespace

void TableGuide::ParseDataRow(std::string_view input) {
  const DataRowReader row(input, Columns, RequiredColumns);
  ID = row.Text(0);
  Desc = row.Text(1);
  GuideType = row.Read(2, DataTableExtension::ParseInt);
  Step = row.Read(3, DataTableExtension::ParseInt);
  IsContinue = row.Read(4, DataTableExtension::ParseBool);
  ClickArea = DataTableExtension::ParseVector2Int(row.Text(5));

  // The step's fields start from defaults because absent or empty optional cells assign nothing
  // below.
  Action.clear();
  Target = row.Text(kTargetCell);
  TargetWait = 0;
  AdvanceFirst = false;
  StepFault.reset();
  // Returning this call leaves ParseDataRow at once. Clearing Action drops names already accepted:
  // "Show|Foo" stores Show, fails on Foo and ends with no actions.
  const auto fault = [this](std::size_t cell, std::string reason) {
    StepFault.emplace(std::move(reason) + "; the step is passed");
    StepFault->AtCell(static_cast<int>(cell), Columns[cell]);
    Action.clear();
  };
  for (const std::string& name : DataTableExtension::ParseStringArr(row.Text(kActionCell))) {
    const std::optional<GuideActionEnum> action = DataTableExtension::TryParseEnum<GuideActionEnum>(name);
    if (!action) return fault(kActionCell, "\"" + name + "\" is not a guide action");
    Action.push_back(*action);
  }
  // Checked after the whole Action cell, since any one of its actions may need the target.
  if (NeedsTarget(Action) && Target.empty()) return fault(kTargetCell, "the step's action needs a target");
  if (row.Has(kWaitCell) && !row.Text(kWaitCell).empty()) {
    try {
      TargetWait = DataTableExtension::ParseFloat(row.Text(kWaitCell));
    } catch (const DataTableException& e) {
      return fault(kWaitCell, e.Reason());
    }
    // The negated comparison also refuses NaN, which compares false with everything; positive
    // infinity passes it and needs the second test.
    if (!(TargetWait >= 0) || !std::isfinite(TargetWait)) return fault(kWaitCell, "a wait is a number of seconds, 0 or more");
  }
  if (row.Has(kAdvanceCell) && !row.Text(kAdvanceCell).empty()) {
    try {
      AdvanceFirst = DataTableExtension::ParseBool(row.Text(kAdvanceCell));
    } catch (const DataTableException& e) {
      return fault(kAdvanceCell, e.Reason());
    }
  }
}

}  // namespace Table
