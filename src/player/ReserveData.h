#pragma once

#include <string>
#include <vector>

#include "framework/json/JsonField.h"

namespace meowt {

// The reservation campaigns' state, saved under "ReserveData" (archived). Both lists hold
// campaign app ids and are appended to without a duplicate check.
struct ReserveData {
  // Campaigns whose store page the player has opened.
  std::vector<std::string> m_ClickIds;
  // Campaigns whose reward has been taken.
  std::vector<std::string> m_RewardIds;

  MEOWT_RECORD(ReserveData, MEOWT_FIELD(m_ClickIds), MEOWT_FIELD(m_RewardIds));
};

}  // namespace meowt
