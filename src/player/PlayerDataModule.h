#pragma once

#include <functional>
#include <string>
#include <vector>

#include "player/PlayerData.h"
#include "player/ReserveData.h"
#include "player/ReviewData.h"

namespace meowt {

// The player's own saved records (static): profile, review prompt and reservation campaigns.
// Each record is loaded on first use and written through on every change, each write
// logging its line and marking the cloud archive dirty. Main thread only.
class PlayerDataModule {
public:
  // The cached profile (the default while the store has none; the default is not written).
  static const PlayerData& GetPlayerData();
  // Caches, saves, logs "PlayerData 有脏数据，需要上传!!!" and marks the archive dirty.
  static void SetPlayerData(PlayerData value);
  // Changes the profile in place and saves it once.
  static void UpdatePlayerData(const std::function<void(PlayerData&)>& updateAction);
  // A new player's profile: name "Player", avatar "9001", owning "9001".
  static PlayerData GetDefaultPlayerData();
  // The display name.
  static std::string Name();
  // Sets the display name (one write of the profile).
  static void SetName(std::string value);
  // The avatar in use.
  static std::string HeadId();
  // Sets the avatar in use (one write of the profile).
  static void SetHeadId(std::string value);
  // The owned avatars, parsed from m_HeadList at first use (every "_" splits, empty pieces
  // kept) and the truth from then on; replacing the whole profile does not re-parse it.
  static const std::vector<std::string>& HeadLists();
  // Replaces the owned avatars and writes them joined with "_" into the profile.
  static void SetHeadLists(std::vector<std::string> value);
  // Appends an avatar to the owned ones and saves; an empty or already owned id changes nothing.
  static void AddHeadId(const std::string& headId);

  // The cached review state.
  static const ReviewData& GetReviewData();
  // Caches, saves, logs "ReviewData 有脏数据，需要上传!!!" and marks the archive dirty.
  static void SetReviewData(ReviewData value);
  // Changes the review state in place and saves it once.
  static void UpdateReviewData(const std::function<void(ReviewData&)>& updateAction);
  // Both flags false.
  static ReviewData GetDefaultReviewData();
  static bool IsClickReviewed();
  static void SetIsClickReviewed(bool value);
  static bool IsGetReviewReward();
  static void SetIsGetReviewReward(bool value);

  // The cached reservation state.
  static const ReserveData& GetReserveData();
  // Caches, saves, logs "ReserveData 有脏数据，需要上传!!!" and marks the archive dirty.
  static void SetReserveData(ReserveData value);
  // Changes the reservation state in place and saves it once.
  static void UpdateReserveData(const std::function<void(ReserveData&)>& updateAction);
  // Two empty lists.
  static ReserveData GetDefaultReserveData();
  // Campaigns whose store page was opened.
  static const std::vector<std::string>& ReserveClickIds();
  // Replaces that list (one write of the record).
  static void SetReserveClickIds(std::vector<std::string> value);
  // Campaigns whose reward was taken.
  static const std::vector<std::string>& ReserveRewardIds();
  // Replaces that list (one write of the record).
  static void SetReserveRewardIds(std::vector<std::string> value);

  // Forgets every cached record and the parsed avatar list (tests, and after a wipe).
  static void ForgetCache();
};

}  // namespace meowt
