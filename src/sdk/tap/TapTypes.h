#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sdk {

// The platform's service region.
enum class TapRegion { MainlandChina, Overseas };

// The language the platform's own screens use.
enum class TapLanguage { Auto, SimplifiedChinese, English };

// The core options the SDK starts with. The client id and token are the game's
// registration on the platform: configuration handed in by the app, never logged.
struct TapSdkOptions {
  std::string clientId;
  std::string clientToken;
  TapRegion region = TapRegion::MainlandChina;
  TapLanguage preferredLanguage = TapLanguage::SimplifiedChinese;
  // The SDK's own log output.
  bool enableLog = false;
  // The platform's screen orientation value (0 is its default).
  int screenOrientation = 0;
};

// The compliance module's options.
struct TapComplianceOptions {
  // Whether the compliance screens offer a switch-account button.
  bool showSwitchAccount = false;
  // Whether the platform reports the player's age range.
  bool useAgeRange = false;
};

// The achievement module's options.
struct TapAchievementOptions {
  // Whether the platform shows its own toast when an achievement unlocks.
  bool enableToast = true;
};

// A platform account as the game sees it: the two identifiers and the public profile.
struct TapAccount {
  // Per game: binds the cloud archive and gift codes to the account.
  std::string openId;
  // Across the publisher's games: identifies the player to the compliance check.
  std::string unionId;
  std::string name;
  // The avatar's address (may be empty).
  std::string avatar;
};

// The descriptive fields sent with every archive upload.
struct TapArchiveMetadata {
  std::string name;
  std::string summary;
  std::string extra;
  // Seconds of play the archive stands for.
  std::int64_t playtime = 0;
};

// One cloud archive of the logged-in account.
struct TapArchive {
  std::string uuid;
  // The id of the archive's file (passed back to fetch its data or cover).
  std::string fileId;
  std::string name;
  std::string summary;
  std::string extra;
  std::int64_t playtime = 0;
  // Bytes of the archive file.
  std::int64_t fileSize = 0;
  // Bytes of the cover picture (0 when it has none).
  std::int64_t coverSize = 0;
  // Unix seconds.
  std::int64_t createdTime = 0;
  std::int64_t modifiedTime = 0;
};

// Which scores a leaderboard query or screen covers.
enum class TapLeaderboardCollection { Public, Friends };

// One score to submit.
struct TapScoreItem {
  std::string boardId;
  std::int64_t score = 0;
};

// A user as a leaderboard lists them.
struct TapLeaderboardUser {
  std::string openId;
  std::string unionId;
  std::string name;
  std::string avatar;
};

// One entry of a leaderboard.
struct TapScore {
  // 1 for the best score.
  std::int64_t rank = 0;
  std::int64_t score = 0;
  TapLeaderboardUser user;
};

// One page of a leaderboard.
struct TapScorePage {
  std::vector<TapScore> scores;
  // Pass back to load the next page; empty on the last page.
  std::string nextPageToken;
};

// The state of one achievement of the logged-in account.
struct TapAchievementResult {
  std::string achievementId;
  std::int32_t currentSteps = 0;
  // Steps that unlock it (set up on the platform).
  std::int32_t totalSteps = 0;
  bool unlocked = false;

  // The record's text form for log lines.
  std::string ToString() const {
    return "{achievementId:" + achievementId + ", currentSteps:" + std::to_string(currentSteps) +
           ", totalSteps:" + std::to_string(totalSteps) + ", unlocked:" + (unlocked ? "true" : "false") + "}";
  }
};

// One friend of the logged-in account.
struct TapFriend {
  std::string openId;
  std::string unionId;
  std::string name;
  std::string avatar;
};

}  // namespace sdk
