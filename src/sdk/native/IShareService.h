#pragma once

#include <string>

namespace sdk {

// Hands a saved picture to the platform's share flow: an Android build calls the activity's
// share method through JNI; the desktop tells the player where the picture is; tests record.
class IShareService {
public:
  virtual ~IShareService() = default;
  // Shares the picture at `path`; an empty path means there is no picture, so the share
  // flow can tell the player that sharing failed. Main thread.
  virtual void SharePicture(const std::string& path) = 0;

  // The service in use (the local one unless another was set).
  static IShareService& Current();
  // Makes `service` current (not owned; null restores the local one).
  static void SetCurrent(IShareService* service);
};

}  // namespace sdk
