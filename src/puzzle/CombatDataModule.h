#pragma once

#include <functional>

#include "engine/time/DateTime.h"
#include "puzzle/GameCombatData.h"
#include "puzzle/RemoveAdsData.h"
#include "tables/PropTypeEnum.h"

namespace meowt {

// The saved puzzle progress, prop counts and remove-ads state (static). Each record is loaded
// on first use and written through, marking the cloud archive dirty, on every change.
class CombatDataModule {
public:
  // The cached progress record (default when the store has none).
  static const GameCombatData& GetGameCombatData();
  // Caches, saves and marks the archive dirty.
  static void SetGameCombatData(GameCombatData value);
  // Changes the progress record in place and saves it once.
  static void UpdateData(const std::function<void(GameCombatData&)>& updateAction);
  // A fresh install's progress: level 1 everywhere and one prop of each kind.
  static GameCombatData GetDefaultGameCombatData();
  // Brings the level counters of a record read from the store or the cloud into their ranges
  // (main 1 to 71, loop 1 to 71, shown at least 1), with a log line for each change.
  static void BringIntoRange(GameCombatData& data);

  static int GameLevel();
  static void SetGameLevel(int value);
  static int GameLoopLevel();
  static void SetGameLoopLevel(int value);
  // The shown level, read as the main-level counter when it is lower (a getter: it saves
  // nothing; the next change of the shown level saves the raised value).
  static int GameLevelShow();
  static void SetGameLevelShow(int value);
  static int ClearCount();
  static void SetClearCount(int value);
  static int ShuffleCount();
  static void SetShuffleCount(int value);
  static int GrabCount();
  static void SetGrabCount(int value);
  static int FlipCount();
  static void SetFlipCount(int value);

  // Whether the main levels are still being played (main-level counter at most 70).
  static bool IsPlayMainLevel();
  // The configured level to play now; resets (and saves) a loop counter past 70 to 11.
  static int GetConfigLevel();
  // Advances the counters after a win (three saved updates).
  static void CombatSuccess();
  // Passes over the configured level when it cannot be loaded: the main-level counter (or the
  // loop counter past the main levels) moves on by one, the shown level stays; logged.
  static void SkipConfigLevel();
  // Jumps to a shown level (test panel).
  static void GmLevel(int mainLevel);
  // Adds to one prop's count; None changes nothing.
  static void AddProp(Table::PropTypeEnum typeEnum, int count);
  // Subtracts from one prop's count (not stopped at 0); None changes nothing.
  static void SubProp(Table::PropTypeEnum typeEnum, int count);
  // One prop's count; 0 for None.
  static int GetPropCountByType(Table::PropTypeEnum typeEnum);

  // The cached remove-ads record.
  static const RemoveAdsData& GetRemoveAdsData();
  static void SetRemoveAdsData(RemoveAdsData value);
  static RemoveAdsData GetDefaultRemoveAdsData();
  static void UpdateRemoveAdsData(const std::function<void(RemoveAdsData&)>& updateAction);
  static int RewardedVideoCount();
  static void SetRewardedVideoCount(int value);
  static engine::DateTime RemoveAdsStartTime();
  static void SetRemoveAdsStartTime(engine::DateTime value);
  static bool RemoveAdsIsGetReward();
  static void SetRemoveAdsIsGetReward(bool value);
  // Counts watched videos while the reward is unclaimed and the window runs (or is still locked).
  static void AddRewardedVideoCount(int count);
  // Whether the feature is unlocked: the main-level counter has passed global parameter "1005".
  static bool IsRemoveAdsUnlock();
  // Whether the counting window is not running (not started, or over).
  static bool IsRemoveAdsCoverTime();
  // Whether enough videos are counted for the reward (global parameter "1006").
  static bool IsEnoughGetRemoveAdsReward();

  // Forgets both cached records (tests, and after the store was cleared).
  static void ForgetCache();
};

}  // namespace meowt
