/*
 * Passes achievement calls on to a platform module that Configure supplies, and owns the listener
 * that receives the results. Calls other than Recycle reach the module through Module(), which
 * turns them into a logged no-op while none is configured. Configure therefore has to come before
 * Init, and Recycle ends what Init began.
 */
#include "platform/achievement/TapAchievementManager.h"

#include <utility>

#include "framework/log/LogManager.h"

namespace meowt {

void TapAchievementManager::Configure(sdk::ITapAchievement* achievement, std::string clearance3Id, std::string clearance30Id) {
  m_Achievement = achievement;
  // An empty argument writes the default id, so configuring again without ids also replaces ids
  // set earlier.
  Clearance_3 = clearance3Id.empty() ? std::string("Clearance_3") : std::move(clearance3Id);
  Clearance_30 = clearance30Id.empty() ? std::string("Clearance_30") : std::move(clearance30Id);
}

sdk::ITapAchievement* TapAchievementManager::Module(const char* operation) const {
  // Level play started without the start-up flow (--level, the bot, a replay) has no platform.
  if (m_Achievement == nullptr) Framework::LogManager::LogWarning(std::string("成就未配置，忽略调用: ") + operation);
  return m_Achievement;
}

void TapAchievementManager::Init() {
  sdk::ITapAchievement* achievement = Module("Init");
  if (achievement == nullptr) return;
  // A repeated Init registers the same listener again instead of replacing an object the module
  // may still point to.
  if (!m_achievementCallback) m_achievementCallback = std::make_unique<AchievementCallback>();
  achievement->SetAchievementListener(m_achievementCallback.get());
}

void TapAchievementManager::IncrementLevel() {
  // Both calls check the module themselves, so one won level without a platform logs two warnings.
  IncrementAchievement(Clearance_3, 1);
  IncrementAchievement(Clearance_30, 1);
}

void TapAchievementManager::IncrementAchievement(const std::string& achievementId, int increment) {
  if (sdk::ITapAchievement* achievement = Module("IncrementAchievement")) achievement->IncrementAchievement(achievementId, increment);
}

void TapAchievementManager::UnlockAchievement(const std::string& achievementId) {
  if (sdk::ITapAchievement* achievement = Module("UnlockAchievement")) achievement->UnlockAchievement(achievementId);
}

void TapAchievementManager::ShowAchievements() {
  if (sdk::ITapAchievement* achievement = Module("ShowAchievements")) achievement->ShowAchievements();
}

void TapAchievementManager::SetShowRed(bool show) { m_IsShowRed = show; }

void TapAchievementManager::SetAchievementToastEnable(bool enable) {
  if (sdk::ITapAchievement* achievement = Module("SetAchievementToastEnable")) achievement->SetAchievementToastEnable(enable);
}

void TapAchievementManager::Recycle() {
  // The module holds a raw pointer to the listener, so it is unregistered before the listener is
  // destroyed. The member is tested directly, which keeps Recycle silent when nothing is
  // configured.
  if (m_Achievement != nullptr && m_achievementCallback) m_Achievement->SetAchievementListener(nullptr);
  m_achievementCallback.reset();
}

void TapAchievementManager::ResetForTests() {
  // Has to run while m_Achievement is still set, or the listener would be destroyed without being
  // unregistered.
  Recycle();
  m_Achievement = nullptr;
  Clearance_3 = "Clearance_3";
  Clearance_30 = "Clearance_30";
  m_IsShowRed = false;
}

}  // namespace meowt
