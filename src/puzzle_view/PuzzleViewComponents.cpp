/*
 * Connects component names to the C++ classes that prefab loading creates for them. Each call
 * pairs a type with a string, and that string has to match the name the prefabs use, so renaming a
 * class does not by itself call for a new string. A further component class of this view needs its
 * own call here.
 */
#include "puzzle_view/PuzzleViewComponents.h"

#include "engine/assets/Prefab.h"
#include "puzzle/CombatManager.h"
#include "puzzle_view/CombatAdPropDialog.h"
#include "puzzle_view/CombatBlockItem.h"
#include "puzzle_view/CombatCatItem.h"
#include "puzzle_view/CombatPauseDialog.h"
#include "puzzle_view/CombatPropItem.h"
#include "puzzle_view/CombatSpineCatMono.h"
#include "puzzle_view/CombatSuccessDialog.h"
#include "puzzle_view/CombatSuccessNotDialog.h"
#include "puzzle_view/CombatUI.h"
#include "puzzle_view/GoldCoinEffect.h"

namespace meowt {

void RegisterPuzzleViewComponents() {
  engine::ComponentRegistry::Register<CombatUI>("CombatUI");
  engine::ComponentRegistry::Register<CombatCatItem>("CombatCatItem");
  engine::ComponentRegistry::Register<CombatBlockItem>("CombatBlockItem");
  engine::ComponentRegistry::Register<CombatSpineCatMono>("CombatSpineCatMono");
  engine::ComponentRegistry::Register<CombatPropItem>("CombatPropItem");
  engine::ComponentRegistry::Register<CombatPauseDialog>("CombatPauseDialog");
  engine::ComponentRegistry::Register<CombatAdPropDialog>("CombatAdPropDialog");
  engine::ComponentRegistry::Register<CombatSuccessDialog>("CombatSuccessDialog");
  engine::ComponentRegistry::Register<CombatSuccessNotDialog>("CombatSuccessNotDialog");
  // The same text as GoldCoinEffect::GetTypeName returns; change the two together.
  engine::ComponentRegistry::Register<GoldCoinEffect>("GoldCoinEffect");
}

}  // namespace meowt
