#pragma once

#include <string>
#include <vector>

#include "puzzle/core/CombatData.h"

namespace meowt {

// What a shipped level must satisfy.
struct CombatLevelRules {
  int gridMin = -20;       // the level editor's grid: cells from -20 ...
  int gridMax = 19;        // ... to 19 on both axes
  double minScale = 0.45;  // smallest board scale at which cells stay easy to tap on a phone
};

// Checks a level against the rules every shipped level keeps: at least one cat, cats of the one
// kind the level editor offers (one cell across and two along the facing), directions 0 to 3,
// inside the editor's grid, no two cats sharing a cell, and a board that fits the screen at a
// tappable scale.
class CombatLevelValidator {
public:
  // One line per fault found, empty for a valid level.
  static std::vector<std::string> Validate(const CombatData& level, const CombatLevelRules& rules);
};

}  // namespace meowt
