#pragma once

#include <cstdint>
#include <string>

#include "framework/json/JsonField.h"

namespace meowt {

// The remote reservation campaign as downloaded: the promoted app, the decoration it pays and
// whether it runs. Missing members keep these defaults; ReserveConst::IsUsable says whether a
// downloaded one may be offered.
struct ReserveConfig {
  std::string app_id;
  std::int32_t reward_type = 0;  // carried, not read
  std::string reward_id;
  std::int32_t reward_count = 0;  // carried, not read
  bool is_open = false;
  MEOWT_RECORD(ReserveConfig, MEOWT_FIELD(app_id), MEOWT_FIELD(reward_type), MEOWT_FIELD(reward_id), MEOWT_FIELD(reward_count),
               MEOWT_FIELD(is_open));
};

}  // namespace meowt
