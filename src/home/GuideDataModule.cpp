#include "home/GuideDataModule.h"

#include "framework/data/SavedRecord.h"
#include "framework/log/LogManager.h"
#include "platform/cloud/GameDefine.h"
#include "platform/cloud/TapCloudSaveManager.h"

namespace meowt {
namespace {
Framework::SavedRecord<GuideData>& Record() {
  static Framework::SavedRecord<GuideData> record(GameDefine::GuideData, &GuideDataModule::GetDefaultData, [] {
    Framework::LogManager::Log("GuideData 有脏数据，需要上传!!!");
    TapCloudSaveManager::Instance().MarkArchiveDataDirty();
  });
  return record;
}
}  // namespace

const GuideData& GuideDataModule::GetGuideData() { return Record().Get(); }
void GuideDataModule::SetGuideData(GuideData value) { Record().Set(std::move(value)); }
void GuideDataModule::UpdateGuideData(const std::function<void(GuideData&)>& updateAction) { Record().Update(updateAction); }
GuideData GuideDataModule::GetDefaultData() { return GuideData{}; }
std::string GuideDataModule::GuideIndex() { return GetGuideData().m_GuideIndex; }
void GuideDataModule::SetGuideIndex(std::string value) {
  UpdateGuideData([&value](GuideData& d) { d.m_GuideIndex = value; });
}
bool GuideDataModule::GuideComplete() { return GetGuideData().m_IsGuideComplete; }
void GuideDataModule::SetGuideComplete(bool value) {
  UpdateGuideData([value](GuideData& d) { d.m_IsGuideComplete = value; });
}
void GuideDataModule::ForgetCache() { Record().ForgetCache(); }

}  // namespace meowt
