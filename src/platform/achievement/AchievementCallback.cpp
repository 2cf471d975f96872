/*
 * Turns the platform's achievement results into TapAchievementManager's red-dot flag, an event for
 * its listeners and log lines. Failures are logged and leave the flag as it was.
 */
#include "platform/achievement/AchievementCallback.h"

#include "framework/event/EventCenter.h"
#include "framework/log/LogManager.h"
#include "platform/MainEvent.h"
#include "platform/achievement/TapAchievementManager.h"

namespace meowt {

void AchievementCallback::OnAchievementSuccess(int code, const sdk::TapAchievementResult& result) {
  if (code == sdk::TapAchievementCode::kUnlocked) {
    // The flag is set before the broadcast, so a handler that reads IsShowAchievementRedPoint
    // while the event is delivered already sees true.
    TapAchievementManager::Instance().SetShowRed(true);
    Framework::EventCenter::Broadcast(MainEvent::MainAchievementRedPointChange);
  }
  Framework::LogManager::Log("OnAchievementSuccess code:" + std::to_string(code) + ", result:" + result.ToString());
}

void AchievementCallback::OnAchievementFailure(const std::string& achievementId, int errorCode, const std::string& errorMsg) {
  Framework::LogManager::Log("OnAchievementFailure achievementId:" + achievementId + ", errorCode:" + std::to_string(errorCode) +
                             ", errorMsg:" + errorMsg);
}

}  // namespace meowt
