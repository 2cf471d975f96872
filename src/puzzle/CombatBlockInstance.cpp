/*
 * Runs a guide block from its fixed data through one tap to its removal. The tap starts the view's
 * fade, the end of the fade hands the block to the guide controller, and recycling destroys the
 * view.
 */
#include "puzzle/CombatBlockInstance.h"

#include "engine/core/GameObject.h"
#include "puzzle/CombatLogicalController.h"
#include "puzzle/ICombatBlockView.h"
#include "puzzle/ICombatScreen.h"
#include "puzzle/core/CombatTool.h"

namespace meowt {

void CombatBlockInstance::Init(const CombatCatData& data) {
  m_CatData = data;
  m_Bounds = data.m_Bounds.ToRectInt();
  m_Dir = data.m_Dir;
  std::tie(m_Pos, m_Area) = CombatTool::GetPositionAndArea(m_Bounds, m_Dir);
  if (ICombatScreen* ui = m_LogicalController->GetCombatUI()) {
    m_BlockItem = ui->CreateCombatBlockItem();
    if (ICombatBlockView* item = m_BlockItem.Get()) item->Init(this, [this] { OnClickCatCallBack(); });
  }
}

void CombatBlockInstance::OnClickCatCallBack() {
  // Only the first tap counts; the flag is not reset here, so a block fades once.
  if (m_IsFading) return;
  m_IsFading = true;
  if (ICombatBlockView* item = m_BlockItem.Get()) {
    item->DoFadeClear();
  } else {
    // Without a view no fade can report its end, so the block completes at once.
    OnClearComplete();
  }
}

void CombatBlockInstance::OnClearComplete() { m_LogicalController->m_GuideController->RemoveGuideBlock(this); }

void CombatBlockInstance::OnRecycle() {
  if (ICombatBlockView* item = m_BlockItem.Get()) {
    item->OnRecycle();
    engine::GameObject::Destroy(item->GetGameObject());
  }
  m_BlockItem = nullptr;
}

}  // namespace meowt
