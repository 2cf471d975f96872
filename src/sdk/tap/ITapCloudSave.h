#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sdk/tap/TapTask.h"
#include "sdk/tap/TapTypes.h"

namespace sdk {

// The cloud-save result codes the game tells apart.
struct TapCloudSaveCode {
  // The request succeeded.
  static constexpr int kSuccess = 0;
  // Uploads came faster than the platform allows.
  static constexpr int kUploadRateExceeded = 400001;
  // Nobody is logged in.
  static constexpr int kNotLoggedIn = 400002;
  // No archive with that uuid (or file id) belongs to the account.
  static constexpr int kArchiveNotFound = 400003;
  // A field, the file or the cover is too large, or a file cannot be read.
  static constexpr int kInvalidArgument = 400004;
};

// The platform's cloud-save module: the logged-in account's archives, each a file with
// metadata and an optional cover. Files are read from the paths given when the call is made.
class ITapCloudSave {
public:
  using Callback = std::function<void(int resultCode)>;

  virtual ~ITapCloudSave() = default;
  // Registers the listener that every later cloud-save result code reaches, on the main
  // thread (an empty callback unregisters).
  virtual void SetCloudSaveCallback(Callback callback) = 0;
  // Lists the account's archives, most recently changed first.
  virtual TapTask<std::vector<TapArchive>> GetArchiveList() = 0;
  // Creates an archive from the file at `archiveFilePath` and the cover at
  // `archiveCoverPath` (empty: none); yields the new archive.
  virtual TapTask<TapArchive> CreateArchive(const TapArchiveMetadata& metadata, const std::string& archiveFilePath,
                                            const std::string& archiveCoverPath) = 0;
  // Replaces the archive `archiveUuid` with new metadata, file and cover; yields it.
  virtual TapTask<TapArchive> UpdateArchive(const std::string& archiveUuid, const TapArchiveMetadata& metadata,
                                            const std::string& archiveFilePath, const std::string& archiveCoverPath) = 0;
  // Deletes the archive `archiveUuid`; yields its uuid.
  virtual TapTask<std::string> DeleteArchive(const std::string& archiveUuid) = 0;
  // Fetches the bytes of the archive's file.
  virtual TapTask<std::string> GetArchiveData(const std::string& archiveUuid, const std::string& archiveFileId) = 0;
  // Fetches the bytes of the archive's cover (empty when it has none).
  virtual TapTask<std::string> GetArchiveCover(const std::string& archiveUuid, const std::string& archiveFileId) = 0;
};

}  // namespace sdk
