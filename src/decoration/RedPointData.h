#pragma once

#include <string>
#include <vector>

#include "framework/json/JsonField.h"

namespace meowt {

// The red-point marks, saved under "RedPointData" (archived). Each id occurs at most once in
// its list.
struct RedPointData {
  // Decoration ids marked new, in the order marked.
  std::vector<std::string> m_DecorateIds;
  // Group ids marked complete and not yet rewarded.
  std::vector<std::string> m_DecorateGroupIds;

  MEOWT_RECORD(RedPointData, MEOWT_FIELD(m_DecorateIds), MEOWT_FIELD(m_DecorateGroupIds));
};

}  // namespace meowt
