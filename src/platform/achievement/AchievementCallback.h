#pragma once

#include <string>

#include "sdk/tap/ITapAchievement.h"

namespace meowt {

// The achievement module's listener: a success with code 70001 (an achievement reached) lights
// the home menu's achievement dot; every result is logged. Registered by
// TapAchievementManager::Init; main thread only.
class AchievementCallback final : public sdk::ITapAchievementListener {
public:
  // 70001 sets the dot and broadcasts "MainAchievementRedPointChange"; then
  // "OnAchievementSuccess code:{0}, result:{1}" for every code.
  void OnAchievementSuccess(int code, const sdk::TapAchievementResult& result) override;
  // Logs "OnAchievementFailure achievementId:{0}, errorCode:{1}, errorMsg:{2}".
  void OnAchievementFailure(const std::string& achievementId, int errorCode, const std::string& errorMsg) override;
};

}  // namespace meowt
