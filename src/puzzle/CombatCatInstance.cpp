/*
 * Carries one cat's tap through the board state, the view and the level's controllers. The board
 * is changed first and the view then animates towards the result, so the rules never wait for an
 * animation. When an animation ends, the completion handler decides whether the cat is removed or
 * has only bumped. Without a view the same handlers run at once. Removal can come from a move, a
 * grab or a clear, so the handlers check m_Removed first.
 */
#include "puzzle/CombatCatInstance.h"

#include "engine/core/GameObject.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/VibrateManager.h"
#include "puzzle/AudioConst.h"
#include "puzzle/CombatLogicalController.h"
#include "puzzle/ICombatCatView.h"
#include "puzzle/ICombatHost.h"
#include "puzzle/ICombatScreen.h"
#include "puzzle/core/CombatConst.h"
#include "puzzle/core/CombatTool.h"

namespace meowt {

using Table::PropTypeEnum;

namespace {
void PlayEffect(const char* name) { Framework::AudioManager::Instance().PlayAudioEffect(name, 1, 1); }
}  // namespace

void CombatCatInstance::Init(const CombatCatData& data, const std::string& skinId, CombatBoardState* board, int boardId) {
  m_CatData = data;
  m_SkinId = skinId;
  // The board belongs to the cat controller; this is a borrowed pointer, shared by all cats of the
  // level.
  m_Board = board;
  m_BoardId = boardId;
  if (ICombatScreen* ui = m_LogicalController->GetCombatUI()) {
    m_CatItem = ui->CreateCombatCatItem();
    if (m_CatItem) m_CatItem->Init(this, skinId, [this] { OnClickCatCallBack(); });
  }
}

// Scales the board cell to view units. The board already holds the new cell after a tap, so this
// gives the end of the move, not its start.
engine::Vec2 CombatCatInstance::GetAnchorPosition() const {
  const Vector2Int pos = GetPos();
  return {static_cast<float>(pos.x) * CombatConst::GirdSize, static_cast<float>(pos.y) * CombatConst::GirdSize};
}

void CombatCatInstance::OnClickCatCallBack() {
  if (m_Removed) return;
  // While the guide is unfinished and its blocks remain, the cats take no taps.
  if (!m_LogicalController->GetHost().IsGuideComplete() && m_LogicalController->m_GuideController->HasBlocks()) return;
  // A matched or moving cat is already on its way to a completion handler, so a second tap must
  // not start another action.
  if (GetMatchState() == CombatCatMatchEnum::Match || GetMoveState() == CombatCatMoveEnum::Move) return;
  auto self = shared_from_this();  // the handlers below may remove this cat
  switch (m_LogicalController->m_PropController->m_PropType) {
    // The tap changes the board before ForwardMoveDis runs, which only plays the outcome.
    case PropTypeEnum::None: ForwardMoveDis(m_Board->Tap(m_BoardId)); break;
    case PropTypeEnum::Clear:
      PlayEffect(AudioConst::sound_eliminate);
      ManualClear();
      break;
    case PropTypeEnum::Flip:
      PlayEffect(AudioConst::sound_flip);
      FlipCat();
      // The prop use is reported here and not in FlipCat, because the shuffle also turns cats
      // through FlipCat.
      m_LogicalController->m_PropController->DoFlip();
      break;
    default: break;
  }
}

std::pair<bool, int> CombatCatInstance::IsCanMoveOut(bool isReverse) const {
  const CombatMoveOutResult r = m_Board->IsCanMoveOut(m_BoardId, isReverse);
  return {r.free, r.step};
}

RectInt CombatCatInstance::GetNewRectByDirStep(int step, bool isReverse) const {
  const int dir = GetDir();
  // The cat's own direction is unchanged; a reverse step only measures the rectangle the other
  // way.
  return CombatTool::GetNewRectByDirStep(GetBounds(), isReverse ? CombatTool::GetOppositeDirection(dir) : dir, step);
}

Vector2Int CombatCatInstance::GetFinalMovePositionByDis(int dis) const {
  return CombatTool::GetFinalMovePositionByDis(GetPos(), GetDir(), dis);
}

void CombatCatInstance::ForwardMoveDis(const CombatTapOutcome& tap) {
  if (!tap.tapped) return;
  if (tap.left) PlayEffect(AudioConst::sound_move);
  const engine::Vec2 end = GetAnchorPosition();
  if (ICombatCatView* item = m_CatItem.Get()) {
    // The time grows with the distance: 3 cells take three times GridMoveTime. A cat that cannot
    // move a cell gets a time of 0 and true as the last argument.
    item->DoMove(end, static_cast<float>(tap.moved) * CombatConst::GridMoveTime, tap.moved < 1);
  } else {
    OnMoveComplete(end);
  }
}

void CombatCatInstance::OnMoveComplete(engine::Vec2 finalWorldPos) {
  if (m_Removed) return;
  auto self = shared_from_this();
  // Copied to a local so the steps after RemoveCat do not go through a cat that has just been
  // taken off the list.
  CombatLogicalController* logical = m_LogicalController;
  if (m_Board->EndMove(m_BoardId)) {
    // It ran off the board. A grab fade may already have removed it: then nothing counts.
    logical->m_CatController->RemoveCat(this, finalWorldPos);
    logical->m_StatisticsController->ChooseCombo();
    return;
  }
  // Grabbed during a bump: its fade removes it, and it never counts a combo.
  if (GetMatchState() == CombatCatMatchEnum::Match) return;
  PlayEffect(AudioConst::sound_impact);
  Framework::VibrateManager::Instance().HitVibrate();
  if (ICombatCatView* item = m_CatItem.Get()) item->PlayHitAnimation();
  // The cat stays on the board at a new place or after a bump, so this may be the moment when no
  // cat can move.
  logical->m_CatController->CheckDie();
}

void CombatCatInstance::FlipCat() {
  m_Board->Turn(m_BoardId);
  if (ICombatCatView* item = m_CatItem.Get()) item->FlipCat();
}

void CombatCatInstance::GrabCat() {
  if (m_Removed) return;
  // The board learns of the grab before the fade starts, so a move that ends during the fade sees
  // the match state and leaves the removal to the fade.
  m_Board->Grab(m_BoardId);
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
  m_Board->Clear(m_BoardId);
  ICombatCatView* item = m_CatItem.Get();
  if (item != nullptr) item->DoFadeClear();
  // The prop controller is told before a cat without a view completes, because that completion
  // removes the cat and may run the win.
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
  // With the reference empty, a second recycle does nothing.
  m_CatItem = nullptr;
}

}  // namespace meowt
