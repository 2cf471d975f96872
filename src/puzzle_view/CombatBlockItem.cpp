/*
 * Draws one block on the board and passes its taps on. Init stores the block and the tap handler
 * and places the view; a press runs the handler, and DoFadeClear fades the picture and then calls
 * the block's OnClearComplete. The block is held by raw pointer, so OnRecycle has to run before
 * the block goes away.
 */
#include "puzzle_view/CombatBlockItem.h"

#include "engine/assets/FieldBinder.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "puzzle/CombatBlockInstance.h"
#include "puzzle/core/CombatConst.h"

namespace meowt {

void CombatBlockItem::BindFields(engine::FieldBinder& binder) {
  binder.Field("m_CtnSelfRect", m_CtnSelfRect);
  binder.Field("m_CanvasGroup", m_CanvasGroup);
  binder.Field("m_BtnClick", m_BtnClick);
  binder.Field("m_CtnRotation", m_CtnRotation);
}

void CombatBlockItem::Init(CombatBlockInstance* blockIns, std::function<void()> callback) {
  m_BlockIns = blockIns;
  m_ClickCallBack = std::move(callback);
  RefreshView();
  // OnClickBtn is the handler here as well as for the button below, so a guided press and a plain
  // tap take the same route.
  if (m_CtnRotation)
    m_GuideTarget = Framework::GuideTargetRegistry::Instance().Register(GuideTarget, m_CtnRotation.Get(),
                                                                        Framework::BindGuideHandler(this, &CombatBlockItem::OnClickBtn));
  if (engine::Button* button = m_BtnClick.Get()) {
    engine::Ref<CombatBlockItem> self(this);
    button->GetOnClick().AddListener([self] {
      if (CombatBlockItem* item = self.Get()) item->OnClickBtn();
    });
  }
}

void CombatBlockItem::RefreshView() {
  if (m_BlockIns == nullptr || !m_CtnSelfRect) return;
  engine::RectTransform& rect = m_CtnSelfRect->GetRect();
  // The position is the cell times the cell size, and the turn is -90 degrees for each direction
  // step: m_Dir 1 gives -90, m_Dir 3 gives -270.
  rect.SetAnchoredPosition(
      {static_cast<float>(m_BlockIns->m_Pos.x) * CombatConst::GirdSize, static_cast<float>(m_BlockIns->m_Pos.y) * CombatConst::GirdSize});
  rect.SetLocalRotationZ(-90.0f * static_cast<float>(m_BlockIns->m_Dir));
}

void CombatBlockItem::DoFadeClear() {
  // A block fading out has been pressed: the next one is the one to point at.
  m_GuideTarget.Reset();
  m_Sequence.Kill();
  engine::Ref<CombatBlockItem> self(this);
  m_Sequence = engine::Tween::Sequence();
  m_Sequence.Append(engine::Tween::FadeTo(m_CanvasGroup.Get(), 0, 0.3f))
      .AppendCallback([self] {
        CombatBlockItem* item = self.Get();
        // OnRecycle sets m_BlockIns to null, so a view recycled during the fade reports nothing.
        if (item != nullptr && item->m_BlockIns != nullptr) item->m_BlockIns->OnClearComplete();
      })
      .SetLink(GetGameObject());
}

void CombatBlockItem::OnClickBtn() {
  if (m_ClickCallBack) m_ClickCallBack();
}

void CombatBlockItem::OnRecycle() {
  m_ClickCallBack = nullptr;
  m_BlockIns = nullptr;
  m_GuideTarget.Reset();
  m_Sequence.Kill();
}

}  // namespace meowt
