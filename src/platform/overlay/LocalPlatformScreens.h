#pragma once

#include "sdk/tap/ITapPlatformScreens.h"

namespace meowt {

// The local game platform's own screens on the display: each one opens its panel on the panel
// manager's top layer, above every game panel (LocalLeaderboardPanel, LocalAchievementPanel,
// LocalMessengerPanel, LocalAchievementToast). Without a panel manager, or when a panel does
// not load, the screen is logged instead. Owned by the app, installed with
// LocalGamePlatform::SetScreens; it must outlive the platform's use of it.
class LocalPlatformScreens final : public sdk::ITapPlatformScreens {
public:
  void ShowLeaderboard(const sdk::TapLeaderboardScreen& screen) override;
  void ShowAchievements(const std::vector<sdk::TapAchievementRow>& rows) override;
  void ShowAchievementToast(const sdk::TapAchievementRow& row) override;
  void ShowMessenger(const sdk::TapMessengerScreen& screen) override;

private:
  sdk::LoggedPlatformScreens m_Fallback;
};

}  // namespace meowt
