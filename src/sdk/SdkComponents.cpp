/*
 * Makes the advert view that LocalAdSdk::Show looks for known to prefabs by name.
 */
#include "sdk/SdkComponents.h"

#include "engine/assets/Prefab.h"
#include "sdk/ads/LocalAdSdk.h"

namespace sdk {

void RegisterSdkComponents() { engine::ComponentRegistry::Register<LocalAdvertView>("LocalAdvertView"); }

}  // namespace sdk
