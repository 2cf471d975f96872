#pragma once

namespace meowt {

// Event keys of the start-up and main flow (no payload).
struct MainEvent {
  // Asks the cloud archive to upload now, dirty or not.
  static constexpr const char* UploadCloudArchive = "UploadCloudArchive";
};

}  // namespace meowt
