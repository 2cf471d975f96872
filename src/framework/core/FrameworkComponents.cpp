/*
 * Registers the engine's assets, then ties two component names to their C++ types; this belongs
 * before loading any prefab that uses those names.
 */
#include "framework/core/FrameworkComponents.h"

#include "engine/assets/Prefab.h"
#include "engine/registry/EngineAssets.h"
#include "framework/ui/MessageToast.h"
#include "framework/ui/UIManager.h"

namespace Framework {

void RegisterFrameworkComponents() {
  engine::RegisterEngineAssets();
  engine::ComponentRegistry::Register<UIManager>("UIManager");
  engine::ComponentRegistry::Register<MessageToast>("MessageToast");
}

}  // namespace Framework
