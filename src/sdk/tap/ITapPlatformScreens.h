#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "sdk/tap/TapTypes.h"

namespace sdk {

// One row of a leaderboard as the platform's own screen lists it.
struct TapBoardRow {
  TapScore score;
  // The logged-in account's own row.
  bool isSelf = false;
  // A named rival of the local platform's settings (not an account).
  bool isLocal = false;
};

// One board of the leaderboard screen: a tab with its ranked rows.
struct TapBoardView {
  std::string boardId;
  std::string title;
  std::vector<TapBoardRow> rows;
  // The logged-in account's row, when it has a score on the board.
  std::optional<TapBoardRow> self;
};

// What the leaderboard screen shows: every board the platform knows, one of them selected.
struct TapLeaderboardScreen {
  std::vector<TapBoardView> boards;
  std::size_t selected = 0;
  TapLeaderboardCollection collection = TapLeaderboardCollection::Public;
  // The logged-in account's name.
  std::string playerName;
};

// One achievement of the achievement screen and of the unlock toast.
struct TapAchievementRow {
  TapAchievementResult result;
  std::string name;
  std::string description;
};

// A follower on the messages screen.
struct TapFollowerRow {
  std::string name;
  std::string avatar;
  // Not seen before this opening of the screen.
  bool isNew = false;
  // A stand-in of the local platform's trial settings.
  bool isLocal = false;
};

// A conversation on the messages screen: the sender and the latest message.
struct TapConversationRow {
  std::string name;
  std::string avatar;
  std::string lastText;
  int unread = 0;
  bool isLocal = false;
};

// What the messages screen shows.
struct TapMessengerScreen {
  std::vector<TapFollowerRow> followers;
  std::vector<TapConversationRow> conversations;
  // The counts the game's red dot was last told.
  int newFans = 0;
  int unread = 0;
};

// The local game platform's own screens: drawn in the platform's look by an overlay the app
// plugs in (LoggedPlatformScreens when there is none). Each call shows the screen with a copy
// of the data; the platform does not wait for it to close. Main thread only.
class ITapPlatformScreens {
public:
  virtual ~ITapPlatformScreens() = default;
  // The leaderboard screen.
  virtual void ShowLeaderboard(const TapLeaderboardScreen& screen) = 0;
  // The achievement list.
  virtual void ShowAchievements(const std::vector<TapAchievementRow>& rows) = 0;
  // The short notice of an achievement just reached (only while the toast is switched on).
  virtual void ShowAchievementToast(const TapAchievementRow& row) = 0;
  // The messages screen: followers and conversations.
  virtual void ShowMessenger(const TapMessengerScreen& screen) = 0;
};

// The platform's screens without a display: one log line per screen. The local platform's
// default until the app plugs in its overlay.
class LoggedPlatformScreens final : public ITapPlatformScreens {
public:
  void ShowLeaderboard(const TapLeaderboardScreen& screen) override;
  void ShowAchievements(const std::vector<TapAchievementRow>& rows) override;
  void ShowAchievementToast(const TapAchievementRow& row) override;
  void ShowMessenger(const TapMessengerScreen& screen) override;
};

}  // namespace sdk
