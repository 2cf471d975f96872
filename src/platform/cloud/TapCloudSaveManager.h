#pragma once

#include "framework/core/Singleton.h"

namespace meowt {

// The cloud archive's manager. For now it offers only the two shortcuts that the saved
// records use to mark and clear the dirty flag; the upload and download flow joins it later.
// The first record write reaches it through Instance(), which creates it.
class TapCloudSaveManager : public Framework::Singleton<TapCloudSaveManager> {
public:
  // Sets the dirty flag (every write of an archived record calls this after storing it).
  void MarkArchiveDataDirty();
  // Clears the dirty flag (after a successful upload or download).
  void ResetArchiveDataDirty();

private:
  friend class Framework::Singleton<TapCloudSaveManager>;
  TapCloudSaveManager() = default;
};

}  // namespace meowt
