#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Singleton.h"
#include "platform/leaderboard/TapTapLeaderboardCallBack.h"
#include "sdk/tap/ITapLeaderboard.h"

namespace meowt {

// The platform's leaderboards: posts the shown level of each won level (after the guide) to
// the level board and 1 per granted decoration to the decoration board, and opens the
// platform's own leaderboard screen from the home menu's rank button. The game draws no board
// of its own. Every failure is a log line; "not logged in" starts the platform's login (the
// failed score is not sent again). Configured and initialised by the start-up flow; main
// thread only.
class TapTapLeaderboardManager : public Framework::Singleton<TapTapLeaderboardManager> {
public:
  // Uses `leaderboard` (not owned; it must outlive every later call; null: none) with the two
  // board ids of the configuration (18 lower-case letters and digits; empty: not set up).
  void Configure(sdk::ITapLeaderboard* leaderboard, std::string levelBoardId, std::string decorateBoardId);
  // Creates the result listener, registers it and logs "Leaderboard initialized successfully".
  void Init();
  // Opens the platform's screen of `boardId`, the "friends" collection when `friendsOnly`.
  void OpenLeaderboard(const std::string& boardId, bool friendsOnly);
  // Posts one score (returns at once). An empty board id logs an error and calls nothing.
  void SubmitScore(const std::string& boardId, std::int64_t score);
  // Loads a page of scores (the next one when `loadMore`) and logs them.
  void LoadLeaderboardScores(const std::string& boardId, bool friendsOnly, bool loadMore);
  // Loads the player's own score and logs it.
  void LoadCurrentPlayerScore(const std::string& boardId, bool friendsOnly);
  // Loads up to 10 weekly scores around the player's and logs them.
  void LoadPlayerCenteredScores(const std::string& boardId, bool friendsOnly);
  // Logs "Rank: {0}, Player: {1}, Score: {2}" per entry.
  void ProcessLeaderboardScores(const std::vector<sdk::TapScore>& scores);
  // The platform's profile screen of a user, by union id or by open id.
  void OpenUserInfoByUnionId(const std::string& unionId);
  void OpenUserInfoByOpenId(const std::string& openId);
  // The share hooks of the platform's screens: log lines only.
  void OnShareSuccessAction(const std::string& localPath);
  void ShareImageToSystem(const std::string& imagePath);
  void OnShareFailedAction(const std::string& error);
  // Unregisters the listener when initialised.
  void Recycle();
  // Forgets the module, the ids and every state (tests).
  void ResetForTests();

  // The board ids in use.
  const std::string& GetLevelLeaderBoardId() const { return LevelLeaderBoardId; }
  const std::string& GetDecorateLeaderBoardId() const { return DecorateLeaderBoardId; }
  bool IsInitialized() const { return isInitialized; }
  // The listener (tests feed it results).
  TapTapLeaderboardCallBack* GetCallBack() const { return m_LeaderboardCallBack.get(); }

  std::string LevelLeaderBoardId;
  std::string DecorateLeaderBoardId;
  std::string nextPageToken;
  bool isInitialized = false;

private:
  sdk::ITapLeaderboard* Module(const char* operation) const;

  sdk::ITapLeaderboard* m_Leaderboard = nullptr;
  std::unique_ptr<TapTapLeaderboardCallBack> m_LeaderboardCallBack;
};

}  // namespace meowt
