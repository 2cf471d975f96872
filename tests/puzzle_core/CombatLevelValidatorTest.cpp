/*
 * Runs CombatLevelValidator::Validate over a table of cat layouts under the default
 * CombatLevelRules. An empty fault list means a valid level; otherwise the first fault must
 * contain the fragment named in the case, so the order of the faults matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/core/CombatLevelValidator.h"

namespace meowt {
namespace {

struct ValidatorCase {
  std::string name;
  std::vector<CombatCatData> cats;
  std::string fault;  // a text the first fault holds; empty for a valid level
};

TEST(CombatLevelValidator, RefusesWhatTheEditorCannotMake) {
  // The last cat starts at x 19 with width 2 and so also needs column 20, which is outside. In the
  // overlap case both cats cover cell (0, 1).
  const std::vector<ValidatorCase> cases = {
      {"an upright cat facing up", {{FixRectInt(3, 0, 1, 2), 0}}, ""},
      {"a lying cat facing right", {{FixRectInt(3, 0, 2, 1), 1}}, ""},
      {"a lying cat facing up lies across its facing", {{FixRectInt(3, 0, 2, 1), 0}}, "across its facing"},
      {"an upright cat facing left lies across its facing", {{FixRectInt(3, 0, 1, 2), 3}}, "across its facing"},
      {"no cats at all", {}, "no cats"},
      {"a 2 x 2 cat", {{FixRectInt(0, 0, 2, 2), 0}}, "is not 1x2"},
      {"a direction outside 0 to 3", {{FixRectInt(0, 0, 1, 2), 4}}, "direction 4"},
      {"two cats sharing a cell", {{FixRectInt(0, 0, 1, 2), 0}, {FixRectInt(0, 1, 2, 1), 1}}, "overlaps cat 0"},
      {"a cat outside the grid", {{FixRectInt(19, 0, 2, 1), 1}}, "outside the grid"},
  };
  for (const ValidatorCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> faults = CombatLevelValidator::Validate(CombatData{1, c.cats}, CombatLevelRules{});
    if (c.fault.empty()) {
      // The streamed message is evaluated only on failure, so front() is not called on an empty
      // list.
      EXPECT_TRUE(faults.empty()) << faults.front();
    } else {
      ASSERT_FALSE(faults.empty());
      EXPECT_NE(faults.front().find(c.fault), std::string::npos) << faults.front();
    }
  }
}

}  // namespace
}  // namespace meowt
