#include "dev/DevComponents.h"

#include "dev/CombatGmUI.h"
#include "engine/assets/Prefab.h"

namespace meowt {

void RegisterDevComponents() { engine::ComponentRegistry::Register<CombatGmUI>("CombatGmUI"); }

}  // namespace meowt
