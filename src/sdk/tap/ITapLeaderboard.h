#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sdk/tap/TapTask.h"
#include "sdk/tap/TapTypes.h"

namespace sdk {

// The leaderboard result codes the platform reports.
struct TapLeaderboardCode {
  static constexpr int kSuccess = 0;
  // The board's period has ended.
  static constexpr int kPeriodEnded = 500000;
  // No board has that id.
  static constexpr int kNotFound = 500001;
  // A parameter is wrong.
  static constexpr int kInvalidParameter = 500002;
  // The game may not do this.
  static constexpr int kNoPermission = 500101;
  // Nobody is logged in.
  static constexpr int kNotLoggedIn = 500102;
  static constexpr int kUnknown = 500199;
};

// The platform's leaderboard module. Periods are the platform's names ("weekly"); an empty
// period means the board's default.
class ITapLeaderboard {
public:
  using Callback = std::function<void(int code, const std::string& message)>;

  virtual ~ITapLeaderboard() = default;
  // Registers the listener that the results of the platform's leaderboard screens reach, on
  // the main thread (an empty callback unregisters).
  virtual void SetLeaderboardCallback(Callback callback) = 0;
  // Opens the platform's leaderboard screen for `boardId`.
  virtual void OpenLeaderboard(const std::string& boardId, TapLeaderboardCollection collection) = 0;
  // Submits the scores; faults with the platform's error (code and message).
  virtual TapTask<TapDone> SubmitScores(const std::vector<TapScoreItem>& scores) = 0;
  // Loads one page of `boardId`, the first when `nextPageToken` is empty.
  virtual TapTask<TapScorePage> LoadLeaderboardScores(const std::string& boardId, TapLeaderboardCollection collection,
                                                      const std::string& nextPageToken, const std::string& period) = 0;
  // Loads the logged-in player's score and rank, or nothing when they have none.
  virtual TapTask<std::optional<TapScore>> LoadCurrentPlayerScore(const std::string& boardId, TapLeaderboardCollection collection,
                                                                  const std::string& period) = 0;
  // Loads up to `maxCount` scores around the logged-in player's.
  virtual TapTask<std::vector<TapScore>> LoadPlayerCenteredScores(const std::string& boardId, TapLeaderboardCollection collection,
                                                                  const std::string& period, int maxCount) = 0;
  // Opens the platform's profile screen of a user (either id may be empty).
  virtual void ShowUserProfile(const std::string& openId, const std::string& unionId) = 0;
};

}  // namespace sdk
