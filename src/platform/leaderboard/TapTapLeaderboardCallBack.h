#pragma once

#include <string>

namespace meowt {

// The leaderboard module's result listener: every result code becomes a log line, and
// "not logged in" (500102) starts the platform's interactive login, once per report.
// Registered by TapTapLeaderboardManager::Init; main thread only.
class TapTapLeaderboardCallBack {
public:
  // A result of the platform's leaderboard screens: logs "Leaderboard callback: {code} -
  // {message}", then HandleLeaderboardError for every code (0 too).
  void OnLeaderboardResult(int code, const std::string& message);
  // The result-code table: a warning or error line per known code (500102 also logs in), and
  // "操作失败: " + message for any other.
  void HandleLeaderboardError(int errorCode, const std::string& message);
};

}  // namespace meowt
