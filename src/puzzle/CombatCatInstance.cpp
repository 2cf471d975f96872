#include "puzzle/CombatCatInstance.h"

#include "framework/audio/AudioManager.h"
#include "framework/audio/VibrateManager.h"
#include "puzzle/CombatLogicalController.h"
#include "puzzle/core/CombatConst.h"
#include "puzzle/core/CombatTool.h"
#include "puzzle/ICombatCatView.h"
#include "puzzle/ICombatHost.h"
#include "puzzle/ICombatScreen.h"

namespace meowt {

using Table::PropTypeEnum;

namespace {
void PlayEffect(const char* name) { Framework::AudioManager::Instance().PlayAudioEffect(name, 1, 1); }
}  // namespace

void CombatCatInstance::Init(const CombatCatData& data, const std::string& skinId, int boardId) {
  m_CatData = data;
  m_SkinId = skinId;
  m_BoardId = boardId;
  m_Bounds = data.m_Bounds.ToRectInt();
  m_Dir = data.m_Dir;
  std::tie(m_Pos, m_Area) = CombatTool::GetPositionAndArea(m_Bounds, m_Dir);
  m_MatchState = CombatCatMatchEnum::None;
  m_MoveState = CombatCatMoveEnum::None;
  if (ICombatScreen* ui = m_LogicalController->GetCombatUI()) {
    m_CatItem = ui->CreateCombatCatItem();
    if (m_CatItem) m_CatItem->Init(this, skinId, [this] { OnClickCatCallBack(); });
  }
}

engine::Vec2 CombatCatInstance::GetAnchorPosition() const {
  return {static_cast<float>(m_Pos.x) * CombatConst::GirdSize, static_cast<float>(m_Pos.y) * CombatConst::GirdSize};
}

void CombatCatInstance::OnClickCatCallBack() {
  if (m_Removed) return;
  if (!m_LogicalController->GetHost().IsGuideComplete() && !m_LogicalController->m_GuideController->m_GuideBlockInsLists.empty())
    return;
  if (m_MatchState == CombatCatMatchEnum::Match || m_MoveState == CombatCatMoveEnum::Move) return;
  auto self = shared_from_this();  // the handlers below may remove this cat
  switch (m_LogicalController->m_PropController->m_PropType) {
    case PropTypeEnum::None: {
      const auto [free, step] = IsCanMoveOut(false);
      ForwardMoveDis(step, free);
      break;
    }
    case PropTypeEnum::Clear:
      PlayEffect("sound_eliminate.ogg");
      ManualClear();
      break;
    case PropTypeEnum::Flip:
      PlayEffect("sound_flip.ogg");
      FlipCat();
      m_LogicalController->m_PropController->DoFlip();
      break;
    default: break;
  }
}

std::pair<bool, int> CombatCatInstance::IsCanMoveOut(bool isReverse) const {
  const CombatMoveOutResult r = m_LogicalController->m_CatController->m_BoardIndex.IsCanMoveOut(m_BoardId, isReverse);
  return {r.free, r.step};
}

RectInt CombatCatInstance::GetNewRectByDirStep(int step, bool isReverse) const {
  return CombatTool::GetNewRectByDirStep(m_Bounds, isReverse ? CombatTool::GetOppositeDirection(m_Dir) : m_Dir, step);
}

Vector2Int CombatCatInstance::GetFinalMovePositionByDis(int dis) const {
  return CombatTool::GetFinalMovePositionByDis(m_Pos, m_Dir, dis);
}

void CombatCatInstance::RefreshCheckBlockState() {
  m_BlockState = m_MatchState == CombatCatMatchEnum::Match
                     ? CombatCatBlockStateEnum::None
                     : m_LogicalController->m_CatController->m_BoardIndex.GetBlockState(m_BoardId);
}

void CombatCatInstance::ForwardMoveDis(int dis, bool isClear) {
  const int n = isClear ? CombatConst::ClearMoveBlock - 1 : dis - 1;
  CombatBoardIndex& board = m_LogicalController->m_CatController->m_BoardIndex;
  m_Pos = GetFinalMovePositionByDis(n);
  m_Bounds = CombatTool::GetBounds(m_Pos, m_Dir, m_Area);
  if (n > 0) board.SlideCat(m_BoardId, n);
  if (isClear) {
    m_MatchState = CombatCatMatchEnum::Match;
    board.MarkLeaving(m_BoardId);
    PlayEffect("sound_move.ogg");
  }
  m_MoveState = CombatCatMoveEnum::Move;
  const engine::Vec2 end = GetAnchorPosition();
  if (ICombatCatView* item = m_CatItem.Get()) {
    item->DoMove(end, static_cast<float>(n) * CombatConst::GridMoveTime, n < 1);
  } else {
    OnMoveComplete(end);
  }
}

void CombatCatInstance::OnMoveComplete(engine::Vec2 finalWorldPos) {
  if (m_Removed) return;
  auto self = shared_from_this();
  m_MoveState = CombatCatMoveEnum::None;
  CombatLogicalController* logical = m_LogicalController;
  if (m_MatchState == CombatCatMatchEnum::Match) {
    // A grab fade may already have removed this cat: then the slide's end counts nothing.
    const bool removed = !m_Removed;
    logical->m_CatController->RemoveCat(this, finalWorldPos);
    if (removed) logical->m_StatisticsController->ChooseCombo();
    return;
  }
  PlayEffect("sound_impact.ogg");
  Framework::VibrateManager::Instance().HitVibrate();
  if (ICombatCatView* item = m_CatItem.Get()) item->PlayHitAnimation();
  logical->m_CatController->CheckDie();
}

void CombatCatInstance::FlipCat() {
  m_Dir = CombatTool::GetOppositeDirection(m_Dir);
  std::tie(m_Pos, m_Area) = CombatTool::GetPositionAndArea(m_Bounds, m_Dir);
  m_LogicalController->m_CatController->m_BoardIndex.TurnCat(m_BoardId, m_Dir);
  if (ICombatCatView* item = m_CatItem.Get()) item->FlipCat();
}

void CombatCatInstance::GrabCat() {
  if (m_Removed) return;
  m_MatchState = CombatCatMatchEnum::Match;
  m_LogicalController->m_CatController->m_BoardIndex.MarkLeaving(m_BoardId);
  if (ICombatCatView* item = m_CatItem.Get()) {
    item->DoFadeGarb();
  } else {
    OnGrabComplete();
  }
}

void CombatCatInstance::OnGrabComplete() {
  if (m_Removed) return;
  m_LogicalController->m_CatController->RemoveCat(this, GetAnchorPosition());
}

void CombatCatInstance::ManualClear() {
  m_MatchState = CombatCatMatchEnum::Match;
  m_LogicalController->m_CatController->m_BoardIndex.MarkLeaving(m_BoardId);
  ICombatCatView* item = m_CatItem.Get();
  if (item != nullptr) item->DoFadeClear();
  m_LogicalController->m_PropController->DoClear();
  if (item == nullptr) OnManualClearComplete();
}

void CombatCatInstance::OnManualClearComplete() {
  if (m_Removed) return;
  m_LogicalController->m_CatController->RemoveCat(this, GetAnchorPosition());
}

void CombatCatInstance::OnRecycle() {
  if (ICombatCatView* item = m_CatItem.Get()) {
    item->OnRecycle();
    engine::GameObject::Destroy(item->GetGameObject());
  }
  m_CatItem = nullptr;
}

}  // namespace meowt
