/*
 * Ties the atlas's component classes to the names they are registered under, covering the panel,
 * its entries and its dialogs. The calls do not depend on one another, so their order is free.
 */
#include "decoration/atlas/AtlasComponents.h"

#include "decoration/atlas/AtlasDecorateGroupItem.h"
#include "decoration/atlas/AtlasDecorateItem.h"
#include "decoration/atlas/AtlasDecorateTypeItem.h"
#include "decoration/atlas/AtlasGroupItem.h"
#include "decoration/atlas/AtlasUI.h"
#include "decoration/atlas/DecorateGroupInfoDialog.h"
#include "decoration/atlas/DecorateGroupRewardDialog.h"
#include "decoration/atlas/DecorateInfoDialog.h"
#include "engine/assets/Prefab.h"

namespace meowt {

void RegisterAtlasComponents() {
  // For the entry classes whose headers give a GetTypeName, the string here equals it; keep the
  // two alike when renaming a class.
  engine::ComponentRegistry::Register<AtlasUI>("AtlasUI");
  engine::ComponentRegistry::Register<AtlasDecorateTypeItem>("AtlasDecorateTypeItem");
  engine::ComponentRegistry::Register<AtlasDecorateItem>("AtlasDecorateItem");
  engine::ComponentRegistry::Register<AtlasDecorateGroupItem>("AtlasDecorateGroupItem");
  engine::ComponentRegistry::Register<AtlasGroupItem>("AtlasGroupItem");
  engine::ComponentRegistry::Register<DecorateInfoDialog>("DecorateInfoDialog");
  engine::ComponentRegistry::Register<DecorateGroupInfoDialog>("DecorateGroupInfoDialog");
  engine::ComponentRegistry::Register<DecorateGroupRewardDialog>("DecorateGroupRewardDialog");
}

}  // namespace meowt
