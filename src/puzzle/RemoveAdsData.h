#pragma once

#include <cstdint>

#include "engine/time/DateTime.h"
#include "framework/json/JsonField.h"

namespace meowt {

// The remove-ads reward's state, saved under "RemoveAdsData" (archived).
struct RemoveAdsData {
  // Rewarded videos counted towards the reward.
  std::int32_t m_RewardedVideoCount = 0;
  // Start of the counting window; the largest date-time means "not started".
  engine::DateTime m_StartTime = engine::DateTime::MaxValue();
  // The reward has been claimed.
  bool IsGetReward = false;

  MEOWT_RECORD(RemoveAdsData, MEOWT_FIELD(m_RewardedVideoCount), MEOWT_FIELD(m_StartTime), MEOWT_FIELD(IsGetReward));
};

}  // namespace meowt
