#include "platform/cloud/TapCloudSaveManager.h"

#include "platform/cloud/TapCloudSaveModule.h"

namespace meowt {

void TapCloudSaveManager::MarkArchiveDataDirty() { TapCloudSaveModule::SetIsArchiveDataDirty(true); }
void TapCloudSaveManager::ResetArchiveDataDirty() { TapCloudSaveModule::SetIsArchiveDataDirty(false); }

}  // namespace meowt
