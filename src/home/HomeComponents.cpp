#include "home/HomeComponents.h"

#include "engine/assets/Prefab.h"
#include "home/CdkDialog.h"
#include "home/LoadingSceneUI.h"
#include "home/LoadingUI.h"
#include "home/CommonHead.h"
#include "home/MainRootUI.h"
#include "home/MainUI.h"

namespace meowt {

void RegisterHomeComponents() {
  engine::ComponentRegistry::Register<LoadingUI>("LoadingUI");
  engine::ComponentRegistry::Register<LoadingSceneUI>("LoadingSceneUI");
  engine::ComponentRegistry::Register<MainRootUI>("MainRootUI");
  engine::ComponentRegistry::Register<CdkDialog>("CdkDialog");
  engine::ComponentRegistry::Register<MainUI>("MainUI");
  engine::ComponentRegistry::Register<CommonHead>("CommonHead");
}

}  // namespace meowt
