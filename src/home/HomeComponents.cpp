#include "home/HomeComponents.h"

#include "engine/assets/Prefab.h"
#include "home/CdkDialog.h"

namespace meowt {

void RegisterHomeComponents() { engine::ComponentRegistry::Register<CdkDialog>("CdkDialog"); }

}  // namespace meowt
