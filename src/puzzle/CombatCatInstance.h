#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "puzzle/CombatInstanceBasic.h"
#include "puzzle/core/CombatBoardState.h"
#include "puzzle/core/CombatCatBlockStateEnum.h"
#include "puzzle/core/CombatCatData.h"
#include "puzzle/core/CombatCatMatchEnum.h"
#include "puzzle/core/CombatCatMoveEnum.h"
#include "puzzle/core/RectInt.h"
#include "puzzle/core/Vector2Int.h"

namespace meowt {

class ICombatCatView;

// One cat on the board. Its facts (rectangle, direction, frame, match, move and block state)
// live in the level's board state, where the cat is known by m_BoardId; this object turns
// taps and animation ends into the state's operations and drives the cat's view. The logic
// changes at once when the cat is tapped; removal waits for its view's animation to end.
class CombatCatInstance : public CombatInstanceBasic, public std::enable_shared_from_this<CombatCatInstance> {
public:
  using CombatInstanceBasic::CombatInstanceBasic;

  // Sets up from a stored cat that `board` knows as `boardId` and creates its view; the board
  // belongs to the cat controller and outlives the cat.
  void Init(const CombatCatData& data, const std::string& skinId, CombatBoardState* board, int boardId);
  // The view's tap handler.
  void OnClickCatCallBack();
  // Whether the cat can leave (forwards, or backwards with isReverse); else the first blocked step.
  std::pair<bool, int> IsCanMoveOut(bool isReverse) const;
  // The cat's rectangle stretched `step` cells forward (backward when reversed).
  RectInt GetNewRectByDirStep(int step, bool isReverse) const;
  // The position moved `dis` cells forward.
  Vector2Int GetFinalMovePositionByDis(int dis) const;
  // Plays the slide that the board state's tap has just made (sound, view slide).
  void ForwardMoveDis(const CombatTapOutcome& tap);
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

  // The cells the cat occupies now (m_Bounds).
  const RectInt& GetBounds() const { return Fact().bounds; }
  // The facing direction, 0 to 3 (m_Dir).
  int GetDir() const { return Fact().dir; }
  // The rear-left cell (m_Pos).
  Vector2Int GetPos() const { return Fact().pos; }
  // The (across, along) size (m_Area).
  Vector2Int GetArea() const { return Fact().area; }
  // Whether the cat is on the board or leaving (m_MatchState).
  CombatCatMatchEnum GetMatchState() const { return Fact().match; }
  // Whether a slide is being animated (m_MoveState).
  CombatCatMoveEnum GetMoveState() const { return Fact().move; }
  // What a tap would do now (m_BlockState; always current).
  CombatCatBlockStateEnum GetBlockState() const { return m_Board->GetBlockState(m_BoardId); }

  CombatCatData m_CatData;
  engine::Ref<ICombatCatView> m_CatItem;
  std::string m_SkinId;
  int m_BoardId = -1;
  // Index of the cat in the level's stored list (the replay's tap index).
  int m_ListIndex = -1;
  // The name the tutorial knows this cat by (the level's guide tag), or empty.
  std::string m_GuideTag;
  // Whether the cat has been removed from the board (its later animation ends do nothing).
  bool m_Removed = false;

private:
  const CombatBoardCat& Fact() const { return m_Board->GetCat(m_BoardId); }

  CombatBoardState* m_Board = nullptr;
};

}  // namespace meowt
