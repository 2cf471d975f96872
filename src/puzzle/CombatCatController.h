#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "puzzle/CombatControllerBasic.h"
#include "puzzle/core/CombatBoardIndex.h"
#include "puzzle/core/RectInt.h"

namespace meowt {

class CombatCatInstance;

// The cats of the level: creates them, answers the blocking queries through one board index,
// recognises the dead end, removes cats and runs the win.
class CombatCatController : public CombatControllerBasic {
public:
  using CombatControllerBasic::CombatControllerBasic;

  // Creates the cats of the level in list order, one skin each.
  void OnEnter() override;
  // Recomputes every cat's block state.
  void RefreshCheckBlockState();
  // The first cat overlapping `rect`, or null.
  CombatCatInstance* GetCatInstanceByBound(const RectInt& rect) const;
  // Shows the dead-end tip when every remaining cat is fully blocked.
  void CheckDie();
  // Removes a cat (once: a cat already removed is ignored), starts its rescue flight from
  // `worldPos` and runs the dead-end check or the win.
  void RemoveCat(CombatCatInstance* instance, engine::Vec2 worldPos);
  // Opens the success dialog of the level just won.
  void ShowSuccessDialog(int configId, int showLevelId);
  // Recycles every cat.
  void OnRecycle() override;

  // The cat in the list whose stored index is `listIndex`, or null once removed.
  CombatCatInstance* FindByListIndex(int listIndex) const;

  std::vector<std::shared_ptr<CombatCatInstance>> m_CatInsLists;
  int m_TotalCatCount = 0;
  CombatBoardIndex m_BoardIndex;
};

}  // namespace meowt
