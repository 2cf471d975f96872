#pragma once

#include <string>

#include "framework/json/JsonField.h"

namespace meowt {

// Which platform account's cloud archive the device's local data came from, saved under
// "ArchiveLocalFile". Device-local: not part of the cloud archive.
struct ArchiveLocalFile {
  // The open id of the account whose archive was last downloaded into the local data;
  // empty when no download has completed on this device.
  std::string m_OpenId;

  MEOWT_RECORD(ArchiveLocalFile, MEOWT_FIELD(m_OpenId));
};

}  // namespace meowt
