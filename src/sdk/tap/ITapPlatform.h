#pragma once

#include "sdk/tap/ITapAchievement.h"
#include "sdk/tap/ITapCloudSave.h"
#include "sdk/tap/ITapCompliance.h"
#include "sdk/tap/ITapCore.h"
#include "sdk/tap/ITapLeaderboard.h"
#include "sdk/tap/ITapLogin.h"
#include "sdk/tap/ITapRelation.h"
#include "sdk/tap/ITapReview.h"

namespace sdk {

// One platform SDK as a whole: the app builds one (the local game platform on desktop, a
// bridge on Android, a fake in tests) and hands each service the module it needs. The
// modules live as long as the platform object.
class ITapPlatform {
public:
  virtual ~ITapPlatform() = default;
  // Starting the SDK.
  virtual ITapCore& GetCore() = 0;
  // Account and login.
  virtual ITapLogin& GetLogin() = 0;
  // The compliance check.
  virtual ITapCompliance& GetCompliance() = 0;
  // Cloud archives.
  virtual ITapCloudSave& GetCloudSave() = 0;
  // Leaderboards.
  virtual ITapLeaderboard& GetLeaderboard() = 0;
  // Achievements.
  virtual ITapAchievement& GetAchievement() = 0;
  // Friends and messages.
  virtual ITapRelation& GetRelation() = 0;
  // Store review.
  virtual ITapReview& GetReview() = 0;
};

}  // namespace sdk
