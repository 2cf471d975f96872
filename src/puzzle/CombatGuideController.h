#pragma once

#include <memory>
#include <vector>

#include "puzzle/CombatBlockInstance.h"
#include "puzzle/CombatControllerBasic.h"
#include "puzzle/core/CombatCatData.h"

namespace meowt {

// The three tappable blocks of the guided first level, present while the tutorial runs.
class CombatGuideController : public CombatControllerBasic {
public:
  explicit CombatGuideController(CombatLogicalController* logical);

  void OnEnter() override;
  void OnRecycle() override;
  // The first remaining block, or null.
  CombatBlockInstance* GetFirstBlockIns() const;
  // Whether any block is still on the board (cat taps wait for them while the tutorial runs).
  bool HasBlocks() const { return !m_GuideBlockInsLists.empty(); }
  // Recycles a block and takes it off the list.
  void RemoveGuideBlock(CombatBlockInstance* combatBlockInstance);

  std::vector<CombatCatData> m_GuideCatDatas;
  std::vector<std::unique_ptr<CombatBlockInstance>> m_GuideBlockInsLists;
};

}  // namespace meowt
