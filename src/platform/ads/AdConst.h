#pragma once

#include <string>

namespace meowt {

// The game's rewarded-video placement on the ad-mediation service (configuration).
struct AdConst {
  // The only placement: 14 lower-case letters and digits issued by the service.
  static const std::string& PlacementId_reward_video_all();
  // Replaces the placement id (the app's configuration at start-up).
  static void SetPlacementId(std::string id);
};

}  // namespace meowt
