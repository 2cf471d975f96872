#pragma once

#include "puzzle/core/CombatCatMatchEnum.h"
#include "puzzle/core/CombatCatMoveEnum.h"
#include "puzzle/core/RectInt.h"
#include "puzzle/core/Vector2Int.h"

namespace meowt {

// One cat as the board state keeps it: its cells, its facing and the two frames that describe
// them (rear-left cell and (across, along) size), and whether it is leaving and sliding. The
// bounds always equal CombatTool::GetBounds(pos, dir, area).
struct CombatBoardCat {
  RectInt bounds;
  int dir = 0;
  Vector2Int pos;
  Vector2Int area;
  CombatCatMatchEnum match = CombatCatMatchEnum::None;
  CombatCatMoveEnum move = CombatCatMoveEnum::None;
  bool running = false;  // leaving by a tap: removed when its slide ends (not so for a grab)
  bool present = false;  // false once removed (ids are never reused)
};

}  // namespace meowt
