#include "platform/cloud/TapCloudSaveModule.h"

#include "framework/data/PlayerPrefsUtil.h"
#include "framework/data/SavedRecord.h"
#include "platform/cloud/GameDefine.h"

namespace meowt {
namespace {

Framework::SavedRecord<ArchiveLocalFile>& Record() {
  static Framework::SavedRecord<ArchiveLocalFile> record(GameDefine::ArchiveLocalFile, &TapCloudSaveModule::GetDefaultArchiveLocalFile);
  return record;
}

}  // namespace

bool TapCloudSaveModule::IsArchiveDataDirty() { return Framework::PlayerPrefsUtil::GetBool(GameDefine::ArchiveDataDirtyKey, false); }

void TapCloudSaveModule::SetIsArchiveDataDirty(bool value) { Framework::PlayerPrefsUtil::SetBool(GameDefine::ArchiveDataDirtyKey, value); }

const ArchiveLocalFile& TapCloudSaveModule::GetArchiveLocalFile() { return Record().Get(); }
void TapCloudSaveModule::SetArchiveLocalFile(ArchiveLocalFile value) { Record().Set(std::move(value)); }
ArchiveLocalFile TapCloudSaveModule::GetDefaultArchiveLocalFile() { return ArchiveLocalFile{}; }

void TapCloudSaveModule::UpdateArchiveLocalFile(const std::function<void(ArchiveLocalFile&)>& updateAction) {
  Record().Update(updateAction);
}

void TapCloudSaveModule::SetArchiveLocalUserOpenId(std::string_view value) {
  UpdateArchiveLocalFile([value](ArchiveLocalFile& record) { record.m_OpenId = std::string(value); });
}

void TapCloudSaveModule::BindArchive(std::string_view openId, std::string_view fileId) {
  UpdateArchiveLocalFile([openId, fileId](ArchiveLocalFile& record) {
    record.m_OpenId = std::string(openId);
    record.m_ArchiveFileId = std::string(fileId);
  });
}

void TapCloudSaveModule::ForgetCacheForTests() { Record().ForgetCache(); }

}  // namespace meowt
