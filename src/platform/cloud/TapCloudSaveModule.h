#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/cloud/ArchiveLocalFile.h"

namespace meowt {

// The device-local state of the cloud archive (static): the dirty flag, set by every write
// of an archived record and cleared by a successful upload or download, and the local archive
// record telling which account's archive the local data came from. The flag is never cached
// (every read goes to the store), so a change made just before a crash is still marked at the
// next start. Main thread only.
class TapCloudSaveModule {
public:
  // The dirty flag ("ArchiveDataDirtyKey"; only the text "1" reads as dirty).
  static bool IsArchiveDataDirty();
  // Writes the dirty flag.
  static void SetIsArchiveDataDirty(bool value);

  // The cached record, loaded on first read (the default when the store has none or its
  // text cannot be read; an unreadable record is not cached, so the next read tries again).
  static const meowt::ArchiveLocalFile& GetArchiveLocalFile();
  // Caches `value` and stores it under "ArchiveLocalFile" (does not touch the dirty flag).
  static void SetArchiveLocalFile(meowt::ArchiveLocalFile value);
  // A new record with an empty open id.
  static meowt::ArchiveLocalFile GetDefaultArchiveLocalFile();
  // Gets the record, lets `updateAction` (when given) change it and sets it back: one full write.
  static void UpdateArchiveLocalFile(const std::function<void(meowt::ArchiveLocalFile&)>& updateAction);

  // The open id of the local archive record.
  static std::string ArchiveLocalUserOpenId() { return GetArchiveLocalFile().m_OpenId; }
  // Sets the open id through UpdateArchiveLocalFile.
  static void SetArchiveLocalUserOpenId(std::string_view value);
  // The file id of the cloud archive last uploaded or downloaded here (empty: unknown).
  static std::string ArchiveLocalFileId() { return GetArchiveLocalFile().m_ArchiveFileId; }
  // Binds the device to the account `openId` and the cloud file `fileId` in one write of the
  // record (after a completed upload or download).
  static void BindArchive(std::string_view openId, std::string_view fileId);

  // The payload this device and the cloud last agreed on: uploaded from here or downloaded
  // (empty when unknown). Device-local; never marks the archive dirty.
  static std::string SyncedArchive();
  // Stores the agreed payload (empty forgets it).
  static void SetSyncedArchive(std::string_view text);

  // Progress of another account kept on this device when that account logged out before its
  // changes reached its cloud archive: its payload and its agreed payload, by open id.
  struct PendingArchive {
    std::string m_Data;
    std::string m_Base;
  };
  // The kept progress of `openId`, if any.
  static std::optional<PendingArchive> GetPendingArchive(std::string_view openId);
  // Keeps `pending` for `openId` (replacing an older one).
  static void SetPendingArchive(std::string_view openId, const PendingArchive& pending);
  // Drops the kept progress of `openId`.
  static void ClearPendingArchive(std::string_view openId);

  // Forgets the cached record (tests).
  static void ForgetCacheForTests();
};

}  // namespace meowt
