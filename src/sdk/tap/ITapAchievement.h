#pragma once

#include <string>
#include <vector>

#include "sdk/tap/TapTask.h"
#include "sdk/tap/TapTypes.h"

namespace sdk {

// The achievement result codes the platform reports.
struct TapAchievementCode {
  // An achievement was reached (unlocked) just now.
  static constexpr int kUnlocked = 70001;
  // Steps were added; the achievement is not reached yet.
  static constexpr int kStepsAdded = 70002;
  // No achievement has that id.
  static constexpr int kNotFound = 80010;
  // Nobody is logged in.
  static constexpr int kNotLoggedIn = 80020;
  // A step count below 1.
  static constexpr int kInvalidSteps = 80030;
};

// Receives the achievement module's results, on the main thread.
class ITapAchievementListener {
public:
  virtual ~ITapAchievementListener() = default;
  // An increment or unlock went through; `result` is the achievement's new state.
  virtual void OnAchievementSuccess(int code, const TapAchievementResult& result) = 0;
  // An increment or unlock failed.
  virtual void OnAchievementFailure(const std::string& achievementId, int errorCode, const std::string& errorMsg) = 0;
};

// The platform's achievement module (started by the core's achievement options).
class ITapAchievement {
public:
  virtual ~ITapAchievement() = default;
  // Registers the listener (not owned; null unregisters).
  virtual void SetAchievementListener(ITapAchievementListener* listener) = 0;
  // Adds `steps` steps; the platform unlocks the achievement at its target.
  virtual void IncrementAchievement(const std::string& achievementId, int steps) = 0;
  // Unlocks (reaches) the achievement outright.
  virtual void UnlockAchievement(const std::string& achievementId) = 0;
  // Lists every achievement with the logged-in account's progress.
  virtual TapTask<std::vector<TapAchievementResult>> GetAchievementList() = 0;
  // Opens the platform's achievement screen.
  virtual void ShowAchievements() = 0;
  // Switches the platform's unlock toast.
  virtual void SetAchievementToastEnable(bool enable) = 0;
};

}  // namespace sdk
