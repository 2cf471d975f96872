/*
 * Fills the component registry with the types that prefabs name, each C++ class stored under a
 * string key. The framework's set goes in first, then the widgets, the advert view, the combat
 * screens and the gift-code dialog, and last the level editor's set. It keeps no state of its own
 * and acts only through the registry, so it has to run before a prefab using these names is
 * instantiated.
 */
#include "home/GameComponents.h"

#include "engine/assets/Prefab.h"
#include "framework/core/FrameworkComponents.h"
#include "home/CdkDialog.h"
#include "puzzle/CombatManager.h"
#include "puzzle_view/CombatAdPropDialog.h"
#include "puzzle_view/CombatBlockItem.h"
#include "puzzle_view/CombatCatItem.h"
#include "puzzle_view/CombatGmUI.h"
#include "puzzle_view/CombatPauseDialog.h"
#include "puzzle_view/CombatPropItem.h"
#include "puzzle_view/CombatSpineCatMono.h"
#include "puzzle_view/CombatSuccessDialog.h"
#include "puzzle_view/CombatSuccessNotDialog.h"
#include "puzzle_view/CombatUI.h"
#include "puzzle_view/GoldCoinEffect.h"
#include "sdk/ads/LocalAdSdk.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/FpsDisplay.h"
#include "widgets/SafeAreaAdapter.h"
#include "widgets/SwitchButton.h"
#include "level_editor/LevelEditorComponents.h"

namespace meowt {

void RegisterGameComponents() {
  // Each key below is written out beside its type, not derived from it: renaming a class leaves
  // its key alone, while changing a string cuts off the prefabs that carry it.
  Framework::RegisterFrameworkComponents();
  engine::ComponentRegistry::Register<SafeAreaAdapter>("SafeAreaAdapter");
  engine::ComponentRegistry::Register<SwitchButton>("SwitchButton");
  engine::ComponentRegistry::Register<FpsDisplay>("FpsDisplay");
  engine::ComponentRegistry::Register<ButtonTouchEffect>("ButtonTouchEffect");
  // The key leaves out the sdk namespace, so prefabs refer to this class by its bare name.
  engine::ComponentRegistry::Register<sdk::LocalAdvertView>("LocalAdvertView");
  engine::ComponentRegistry::Register<CombatUI>("CombatUI");
  engine::ComponentRegistry::Register<CombatCatItem>("CombatCatItem");
  engine::ComponentRegistry::Register<CombatBlockItem>("CombatBlockItem");
  engine::ComponentRegistry::Register<CombatSpineCatMono>("CombatSpineCatMono");
  engine::ComponentRegistry::Register<CombatPropItem>("CombatPropItem");
  engine::ComponentRegistry::Register<CombatPauseDialog>("CombatPauseDialog");
  engine::ComponentRegistry::Register<CombatAdPropDialog>("CombatAdPropDialog");
  engine::ComponentRegistry::Register<CombatSuccessDialog>("CombatSuccessDialog");
  engine::ComponentRegistry::Register<CombatSuccessNotDialog>("CombatSuccessNotDialog");
  engine::ComponentRegistry::Register<CombatGmUI>("CombatGmUI");
  engine::ComponentRegistry::Register<GoldCoinEffect>("GoldCoinEffect");
  engine::ComponentRegistry::Register<CdkDialog>("CdkDialog");
  RegisterLevelEditorComponents();
}

}  // namespace meowt
