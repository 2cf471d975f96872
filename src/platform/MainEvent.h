#pragma once

namespace meowt {

// Event keys of the start-up and main flow (no payload).
struct MainEvent {
  // Asks the cloud archive to upload now, dirty or not.
  static constexpr const char* UploadCloudArchive = "UploadCloudArchive";
  // The platform's compliance check passed (the loading panel opens its gate).
  static constexpr const char* LoadingComplianceSuccess = "LoadingComplianceSuccess";
  // The compliance flow was left, the account switched or real-name verification abandoned
  // (the loading panel shows its login button again).
  static constexpr const char* LoadingComplianceFailure = "LoadingComplianceFailure";
  // The platform reported new followers or unread messages (the home menu redraws the
  // friends button's red point).
  static constexpr const char* MainFriendRedPointChange = "MainFriendRedPointChange";
  // The achievements button's red point changed (an achievement reached, or the screen opened).
  static constexpr const char* MainAchievementRedPointChange = "MainAchievementRedPointChange";
  // A new display name has been saved (the head widget and the settings dialog redraw).
  static constexpr const char* ChangeName = "ChangeName";
  // A new avatar has been saved (the head widget and the settings dialog redraw).
  static constexpr const char* ChangeHead = "ChangeHead";
};

}  // namespace meowt
