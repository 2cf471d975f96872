/*
 * Turns each screen request into a panel shown by the UI manager, and passes the same data to the
 * logging fallback when that does not work. The four overrides differ in address, payload and
 * fallback method, while the helper Open decides whether the fallback is needed.
 */
#include "platform/overlay/LocalPlatformScreens.h"

#include "engine/core/Log.h"
#include "framework/ui/UIManager.h"
#include "platform/overlay/LocalAchievementPanel.h"
#include "platform/overlay/LocalAchievementToast.h"
#include "platform/overlay/LocalLeaderboardPanel.h"
#include "platform/overlay/LocalMessengerPanel.h"

namespace meowt {

namespace {

bool Open(const char* address, const Framework::UIParams& params) {
  Framework::UIManager* ui = Framework::UIManager::Instance();
  // The manager is tested first because it can be null. A missing manager and a null result from
  // ShowUI both end in the error below and a false return, which is the caller's signal to use
  // m_Fallback.
  if (ui != nullptr && ui->ShowUI(address, params) != nullptr) return true;
  engine::Log::Error(std::string("本机游戏平台界面无法打开: ") + address);
  return false;
}

}  // namespace

void LocalPlatformScreens::ShowLeaderboard(const sdk::TapLeaderboardScreen& screen) {
  if (!Open(LocalLeaderboardPanel::Address, {screen})) m_Fallback.ShowLeaderboard(screen);
}

void LocalPlatformScreens::ShowAchievements(const std::vector<sdk::TapAchievementRow>& rows) {
  if (!Open(LocalAchievementPanel::Address, {rows})) m_Fallback.ShowAchievements(rows);
}

void LocalPlatformScreens::ShowAchievementToast(const sdk::TapAchievementRow& row) {
  if (!Open(LocalAchievementToast::Address, {row})) m_Fallback.ShowAchievementToast(row);
}

void LocalPlatformScreens::ShowMessenger(const sdk::TapMessengerScreen& screen) {
  if (!Open(LocalMessengerPanel::Address, {screen})) m_Fallback.ShowMessenger(screen);
}

}  // namespace meowt
