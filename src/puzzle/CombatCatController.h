#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "puzzle/CombatControllerBasic.h"
#include "puzzle/core/CombatBoardState.h"
#include "puzzle/core/RectInt.h"

namespace meowt {

class CombatCatInstance;

// The cats of the level: owns the level's board state, creates one cat object (with its view)
// per cat the state accepts, recognises the dead end, removes cats and runs the win.
class CombatCatController : public CombatControllerBasic {
public:
  using CombatControllerBasic::CombatControllerBasic;

  // Creates the cats of the level in list order, one skin each.
  void OnEnter() override;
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
  // Whether no cat is left on the board.
  bool IsEmpty() const { return m_CatInsLists.empty(); }
  // The cats still on the board, in creation order.
  const std::vector<std::shared_ptr<CombatCatInstance>>& GetCats() const { return m_CatInsLists; }
  // Turns the cats the shuffle prop chooses (each with its half-turn) and gives their number.
  int ShuffleCats(int count);
  // The level's board state (read-only: changes go through the cats).
  const CombatBoardState& GetBoard() const { return m_Board; }

  std::vector<std::shared_ptr<CombatCatInstance>> m_CatInsLists;
  int m_TotalCatCount = 0;

private:
  CombatBoardState m_Board;
  std::vector<CombatCatInstance*> m_ById;  // board id -> cat, null once removed
};

}  // namespace meowt
