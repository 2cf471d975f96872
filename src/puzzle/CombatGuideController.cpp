/*
 * Owns the tutorial's blocks from level start until each is removed or the level is recycled.
 * OnEnter builds them from the fixed list made in the constructor, unless the tutorial is
 * complete. Other code looks at the front block and hands it back through RemoveGuideBlock.
 */
#include "puzzle/CombatGuideController.h"

#include <algorithm>

#include "puzzle/CombatBlockInstance.h"
#include "puzzle/CombatLogicalController.h"
#include "puzzle/ICombatHost.h"

namespace meowt {

CombatGuideController::CombatGuideController(CombatLogicalController* logical) : CombatControllerBasic(logical) {
  // The order matters: blocks are created in it, and GetFirstBlockIns returns the front one.
  m_GuideCatDatas = {
      CombatCatData{FixRectInt(2, -1, 1, 2), 0},
      CombatCatData{FixRectInt(2, 1, 1, 2), 0},
      CombatCatData{FixRectInt(-2, -1, 2, 1), 1},
  };
}

void CombatGuideController::OnEnter() {
  if (m_CombatLogicalController->GetHost().IsGuideComplete()) return;
  for (const CombatCatData& data : m_GuideCatDatas) {
    auto block = std::make_unique<CombatBlockInstance>(m_CombatLogicalController);
    block->Init(data);
    m_GuideBlockInsLists.push_back(std::move(block));
  }
}

CombatBlockInstance* CombatGuideController::GetFirstBlockIns() const {
  return m_GuideBlockInsLists.empty() ? nullptr : m_GuideBlockInsLists.front().get();
}

void CombatGuideController::RemoveGuideBlock(CombatBlockInstance* combatBlockInstance) {
  if (combatBlockInstance == nullptr) return;
  // Only addresses are compared, so a block that is not in the list is ignored without being
  // touched.
  auto it = std::find_if(m_GuideBlockInsLists.begin(), m_GuideBlockInsLists.end(),
                         [combatBlockInstance](const auto& b) { return b.get() == combatBlockInstance; });
  if (it == m_GuideBlockInsLists.end()) return;
  // Ownership moves here so that erasing does not destroy the block. OnRecycle then runs with the
  // block already off the list, and the block is destroyed on return, so the caller's pointer is
  // dead afterwards.
  std::unique_ptr<CombatBlockInstance> keep = std::move(*it);
  m_GuideBlockInsLists.erase(it);
  keep->OnRecycle();
}

void CombatGuideController::OnRecycle() {
  // Blocks made while the tutorial ran go even if it has completed since.
  for (const auto& block : m_GuideBlockInsLists) block->OnRecycle();
  m_GuideBlockInsLists.clear();
}

}  // namespace meowt
