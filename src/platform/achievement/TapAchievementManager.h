#pragma once

#include <memory>
#include <string>

#include "framework/core/Singleton.h"
#include "platform/achievement/AchievementCallback.h"
#include "sdk/tap/ITapAchievement.h"

namespace meowt {

// The platform's achievements: each won level (the guide's too) advances the two step-counted
// achievements by one; the home menu opens the platform's achievement screen and shows a red
// dot from an achievement reached until that screen is opened (kept in memory only). Failures
// are logged, never retried. Configured and initialised by the start-up flow; main thread only.
class TapAchievementManager : public Framework::Singleton<TapAchievementManager> {
public:
  // Uses `achievement` (not owned; it must outlive every later call; null: none) with the ids
  // of the two achievements of won levels (configuration; empty keeps "Clearance_3" and
  // "Clearance_30").
  void Configure(sdk::ITapAchievement* achievement, std::string clearance3Id = {}, std::string clearance30Id = {});
  // Creates the listener and registers it.
  void Init();
  // One won level: IncrementAchievement(Clearance_3, 1), then IncrementAchievement(Clearance_30, 1).
  void IncrementLevel();
  // Advances `achievementId` by `increment` steps on the platform.
  void IncrementAchievement(const std::string& achievementId, int increment);
  // Reaches `achievementId` outright.
  void UnlockAchievement(const std::string& achievementId);
  // Opens the platform's achievement screen (the caller clears the dot first).
  void ShowAchievements();
  // Whether the achievement button shows its red dot.
  bool IsShowAchievementRedPoint() const { return m_IsShowRed; }
  // Sets or clears the dot; whoever changes it broadcasts "MainAchievementRedPointChange".
  void SetShowRed(bool show);
  // Switches the platform's unlock toast.
  void SetAchievementToastEnable(bool enable);
  // Unregisters and drops the listener.
  void Recycle();
  // Forgets the module, the ids and the dot (tests).
  void ResetForTests();

  // The achievement ids advanced by each won level.
  const std::string& GetClearance3Id() const { return Clearance_3; }
  const std::string& GetClearance30Id() const { return Clearance_30; }
  // The listener (tests feed it results).
  AchievementCallback* GetCallback() const { return m_achievementCallback.get(); }

private:
  sdk::ITapAchievement* Module(const char* operation) const;

  std::string Clearance_3 = "Clearance_3";
  std::string Clearance_30 = "Clearance_30";
  sdk::ITapAchievement* m_Achievement = nullptr;
  std::unique_ptr<AchievementCallback> m_achievementCallback;
  bool m_IsShowRed = false;
};

}  // namespace meowt
