/*
 * Registers the three GM panel classes by name, which has to happen before a prefab using them is
 * loaded.
 */
#include "dev/DevComponents.h"

#include "dev/CombatGmUI.h"
#include "dev/DecorateGmUI.h"
#include "dev/MainGmUI.h"
#include "engine/assets/Prefab.h"

namespace meowt {

void RegisterDevComponents() {
  engine::ComponentRegistry::Register<CombatGmUI>("CombatGmUI");
  engine::ComponentRegistry::Register<DecorateGmUI>("DecorateGmUI");
  engine::ComponentRegistry::Register<MainGmUI>("MainGmUI");
}

}  // namespace meowt
