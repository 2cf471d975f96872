#pragma once

namespace meowt {

// The cloud-save result listener registered with the platform SDK: logs every result code
// it reports (and the upload-rate refusal by name). Owned by TapCloudSaveManager from Init
// until Recycle; called on the main thread.
class TapCloudSaveCallback {
public:
  // The platform's code for an upload refused by its one-a-minute limit.
  static constexpr int kUploadRateExceeded = 400001;

  // One result code from the platform.
  void OnResult(int resultCode);
};

}  // namespace meowt
