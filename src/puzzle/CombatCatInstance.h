#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "puzzle/CombatCatMatchEnum.h"
#include "puzzle/CombatCatMoveEnum.h"
#include "puzzle/CombatInstanceBasic.h"
#include "puzzle/core/CombatCatBlockStateEnum.h"
#include "puzzle/core/CombatCatData.h"
#include "puzzle/core/RectInt.h"
#include "puzzle/core/Vector2Int.h"

namespace meowt {

class ICombatCatView;

// One cat on the board. The logic changes at once when the cat is tapped; removal waits for
// its view's animation to end. Its blocking queries go through the cat controller's board
// index, where the cat is known by m_BoardId.
class CombatCatInstance : public CombatInstanceBasic, public std::enable_shared_from_this<CombatCatInstance> {
public:
  using CombatInstanceBasic::CombatInstanceBasic;

  // Sets up from a stored cat (board id `boardId`) and creates its view.
  void Init(const CombatCatData& data, const std::string& skinId, int boardId);
  // The view's tap handler.
  void OnClickCatCallBack();
  // Whether the cat can leave (forwards, or backwards with isReverse); else the first blocked step.
  std::pair<bool, int> IsCanMoveOut(bool isReverse) const;
  // The cat's rectangle stretched `step` cells forward (backward when reversed).
  RectInt GetNewRectByDirStep(int step, bool isReverse) const;
  // The position moved `dis` cells forward.
  Vector2Int GetFinalMovePositionByDis(int dis) const;
  // Recomputes m_BlockState.
  void RefreshCheckBlockState();
  // Starts a slide of `dis` - 1 cells, or of 14 cells off the board when isClear.
  void ForwardMoveDis(int dis, bool isClear);
  // End of a slide (from the view), with the end position in board units.
  void OnMoveComplete(engine::Vec2 finalWorldPos);
  // Turns the cat to face the other way; the rectangle stays.
  void FlipCat();
  // Removes the cat by the grab prop (fade, then removal).
  void GrabCat();
  void OnGrabComplete();
  // Removes the cat by the clear prop (fade, then removal).
  void ManualClear();
  void OnManualClearComplete();
  // Releases and destroys the view.
  void OnRecycle() override;

  // The cat's anchor in board units (m_Pos x 75).
  engine::Vec2 GetAnchorPosition() const;

  CombatCatData m_CatData;
  engine::Ref<ICombatCatView> m_CatItem;
  RectInt m_Bounds;
  int m_Dir = 0;
  Vector2Int m_Pos;
  Vector2Int m_Area;
  CombatCatMatchEnum m_MatchState = CombatCatMatchEnum::None;
  CombatCatMoveEnum m_MoveState = CombatCatMoveEnum::None;
  std::string m_SkinId;
  CombatCatBlockStateEnum m_BlockState = CombatCatBlockStateEnum::None;
  int m_BoardId = -1;
  // Index of the cat in the level's stored list (the replay's tap index).
  int m_ListIndex = -1;
  // Whether the cat has been removed from the board (its later animation ends do nothing).
  bool m_Removed = false;
};

}  // namespace meowt
