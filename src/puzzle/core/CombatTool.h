#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "puzzle/core/CombatData.h"
#include "puzzle/core/CombatDataGroup.h"
#include "puzzle/core/RectInt.h"
#include "puzzle/core/Vector2Int.h"

namespace meowt {

// Where a level number is stored: the group asset and the element inside it.
struct CombatLevelLocation {
  int32_t group = 0;
  int32_t index = 0;

  // Whether both fields are equal.
  friend bool operator==(const CombatLevelLocation&, const CombatLevelLocation&) = default;
};

// Stateless geometry and text operations of the level model. Every operation is safe for any
// input value: sums are formed in 64 bits and fold back to 32 bits only in the result.
class CombatTool {
public:
  // The cat frame (rear-left cell, (across, along) size) of a rectangle facing `dir`; any
  // direction other than 0, 1 and 2 counts as 3.
  static std::pair<Vector2Int, Vector2Int> GetPositionAndArea(const RectInt& bounds, int dir);
  // The rectangle covered by a cat of the given frame; the inverse of GetPositionAndArea.
  static RectInt GetBounds(Vector2Int pos, int dir, Vector2Int area);
  // Whether two rectangles share at least one cell: edges and corners alone do not count, and
  // a rectangle of zero width or height overlaps nothing.
  static bool CheckRectIntersection(const RectInt& rect1, const RectInt& rect2);
  // The direction facing the other way, (dir + 2) mod 4, always in 0 to 3.
  static int GetOppositeDirection(int dir);
  // Whether a cat with this rectangle and direction can stand on a board: both sizes from 1 to
  // 16, every cell inside the int32 range and a direction from 0 to 3.
  static bool IsBoardCat(const RectInt& bounds, int dir);
  // The rectangle `rect` stretched `step` cells towards direction `dir` (the cat together with
  // the cells it sweeps); a direction outside 0 to 3 counts as 3.
  static RectInt GetNewRectByDirStep(const RectInt& rect, int dir, int step);
  // The position `pos` moved `dis` cells towards direction `dir` (outside 0 to 3 counts as 3).
  static Vector2Int GetFinalMovePositionByDis(Vector2Int pos, int dir, int dis);

  // The compact level text of a level, members in declaration order.
  static std::string Serialize(const CombatData& data);
  // Reads a level text. Missing members keep their defaults and unknown members are ignored;
  // text that is not JSON, members of the wrong type and numbers outside 32 bits log one
  // error and give no level.
  static std::optional<CombatData> Deserialize(std::string_view serializedData);

  // Text form of a play time in Chinese units: "1小时2分钟5秒", "2分钟", "0秒".
  static std::string FormatTimeChinese(double totalSeconds);

  // The group and element index holding level number `id` (group = (id - 1) / 100 truncated).
  static CombatLevelLocation GetLevelLocation(int32_t id);
  // The asset address of level group `group`, "Assets/Levels/CombatLevelDataGroup_{group}.asset".
  static std::string GetLevelGroupAddress(int32_t group);
  // Reads level `id` out of its loaded group; an empty or missing element logs the error the
  // game shows for it and gives no level.
  static std::optional<CombatData> GetLevelFromGroup(const CombatDataGroup& group, int32_t id);
};

}  // namespace meowt
