/*
 * Turns leaderboard result codes into log lines and, when the player is not logged in, a login
 * request. Reports reach it in two ways: from the platform's listener through OnLeaderboardResult,
 * and from the manager's failed tasks, which call HandleLeaderboardError on a temporary object, so
 * the handling must not come to rely on stored state.
 */
#include "platform/leaderboard/TapTapLeaderboardCallBack.h"

#include "framework/log/LogManager.h"
#include "platform/account/GameSDKManager.h"
#include "sdk/tap/ITapLeaderboard.h"

namespace meowt {

void TapTapLeaderboardCallBack::OnLeaderboardResult(int code, const std::string& message) {
  Framework::LogManager::Log("Leaderboard callback: " + std::to_string(code) + " - " + message);
  HandleLeaderboardError(code, message);
}

void TapTapLeaderboardCallBack::HandleLeaderboardError(int errorCode, const std::string& message) {
  using Code = sdk::TapLeaderboardCode;
  switch (errorCode) {
    case Code::kPeriodEnded: Framework::LogManager::LogWarning("排行榜周期已结束，请查看其他周期排行榜"); break;
    case Code::kNotFound: Framework::LogManager::LogError("排行榜不存在，请检查排行榜ID"); break;
    case Code::kInvalidParameter: Framework::LogManager::LogError("参数错误，请检查输入参数"); break;
    case Code::kNoPermission: Framework::LogManager::LogError("权限不足，请联系管理员"); break;
    case Code::kNotLoggedIn:
      Framework::LogManager::LogWarning("用户未登录，需要引导用户登录");
      // The operation that failed is not repeated from here after the login; its caller has to
      // start it again.
      GameSDKManager::Instance().OnLogin(nullptr, nullptr);
      break;
    case Code::kUnknown: Framework::LogManager::LogError("未知错误，请稍后重试"); break;
    default:
      // A success reported here ends up in this line as well, as the platform's table has it.
      Framework::LogManager::LogError("操作失败: " + message);
      break;
  }
}

}  // namespace meowt
