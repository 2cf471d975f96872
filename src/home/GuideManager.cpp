#include "home/GuideManager.h"

#include "home/GuideDataModule.h"

namespace meowt {

bool GuideManager::IsGuideComplete() const { return GuideDataModule::GuideComplete(); }

}  // namespace meowt
