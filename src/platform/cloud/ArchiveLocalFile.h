#pragma once

#include <string>

#include "framework/json/JsonField.h"

namespace meowt {

// Which platform account's cloud archive the device's local data came from, and which
// version of it, saved under "ArchiveLocalFile". Device-local: not part of the cloud archive.
struct ArchiveLocalFile {
  // The open id of the account the local data belongs to: the account whose archive was
  // last downloaded or uploaded here, or, before any sync, the first account that logged in;
  // empty on a device nobody has logged in on.
  std::string m_OpenId;
  // The file id of the cloud archive this device last uploaded or downloaded (a new one with
  // every upload from any device); empty when unknown. While the cloud still holds this file,
  // the cloud copy is the device's own data.
  std::string m_ArchiveFileId;

  MEOWT_RECORD(ArchiveLocalFile, MEOWT_FIELD(m_OpenId), MEOWT_FIELD(m_ArchiveFileId));
};

}  // namespace meowt
