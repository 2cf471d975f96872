#include <string>

#include "sdk/SdkLog.h"
#include "sdk/tap/ITapPlatformScreens.h"

namespace sdk {

void LoggedPlatformScreens::ShowLeaderboard(const TapLeaderboardScreen& screen) {
  if (screen.selected >= screen.boards.size()) return SdkLog::Info("本地游戏平台排行榜界面: 没有排行榜");
  const TapBoardView& board = screen.boards[screen.selected];
  SdkLog::Info("本地游戏平台排行榜界面: " + board.title + " (" + std::to_string(board.rows.size()) + " 名)" +
               (board.self ? "，我的名次 " + std::to_string(board.self->score.rank) : std::string("，我未上榜")));
}

void LoggedPlatformScreens::ShowAchievements(const std::vector<TapAchievementRow>& rows) {
  std::string text = "本地游戏平台成就界面:";
  for (const TapAchievementRow& row : rows)
    text += " " + row.result.achievementId + " " + std::to_string(row.result.currentSteps) + "/" + std::to_string(row.result.totalSteps);
  SdkLog::Info(text);
}

void LoggedPlatformScreens::ShowAchievementToast(const TapAchievementRow& row) {
  SdkLog::Info("本地游戏平台: 达成成就 " + (row.name.empty() ? row.result.achievementId : row.name));
}

void LoggedPlatformScreens::ShowMessenger(const TapMessengerScreen& screen) {
  SdkLog::Info("本地游戏平台消息界面: 粉丝 " + std::to_string(screen.followers.size()) + "，会话 " +
               std::to_string(screen.conversations.size()) + "，新粉丝 " + std::to_string(screen.newFans) + "，未读 " +
               std::to_string(screen.unread));
}

}  // namespace sdk
