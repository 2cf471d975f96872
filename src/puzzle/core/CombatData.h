#pragma once

#include <cstdint>
#include <vector>

#include "puzzle/core/CombatCatData.h"

namespace meowt {

// One stored level: its configured number and its cats, in the order in which they are
// created on the board and visited by every blocking rule.
struct CombatData {
  int32_t m_GameID = 0;
  std::vector<CombatCatData> m_GameCatDataLists;

  // Whether number and cat list are equal.
  friend bool operator==(const CombatData&, const CombatData&) = default;
};

}  // namespace meowt
