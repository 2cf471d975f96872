#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "puzzle/core/CombatData.h"
#include "puzzle/core/RectInt.h"
#include "puzzle/core/Vector2Int.h"

namespace meowt {

// What opening a level number found in its group file.
struct LevelEditorLoadResult {
  std::optional<CombatData> level;  // none: no group file, an empty element, or unreadable text
  std::string problem;              // a message for the user when something could not be read
};

// What saving a level did.
struct LevelEditorSaveResult {
  bool ok = false;
  std::string message;  // a message for the user, success or failure
};

// The level editor's geometry and file operations. Geometry is the level model's own (the
// editor must place cats exactly where the game will); the files are the level group assets
// under the content root, read and written as their loader and generator do.
class LevelEditorTool {
public:
  // The cat frame (rear-left cell, (across, along) size) of a rectangle facing `dir`; as CombatTool.
  static std::pair<Vector2Int, Vector2Int> GetPositionAndArea(const RectInt& bounds, int dir);
  // The rectangle covered by a cat of the given frame; as CombatTool.
  static RectInt GetBounds(Vector2Int pos, int dir, Vector2Int area);

  // The address of the group file holding level `id` (id >= 1), "Assets/Levels/CombatLevelDataGroup_{g}.asset".
  static std::string GetGroupAddress(int32_t id);
  // Reads level `id` from its group file on disk (not the asset cache, so a level saved a
  // moment ago reads back as saved). A missing file or an empty element is a new level and
  // no problem; a file or text that cannot be read gives a problem message and no level.
  // The level's number is always `id`, whatever the stored text says.
  static LevelEditorLoadResult GetLevelDataById(int32_t id);
  // Writes the level text of `data` into element (m_GameID - 1) mod 100 of its group file,
  // keeping every other element; a level without cats empties its element. A missing file is
  // created with 100 elements; a file that cannot be read is left untouched and nothing is
  // saved. The file is replaced whole through a temporary file beside it, so a failed write
  // never leaves half a group behind.
  static LevelEditorSaveResult SaveLevelData(const CombatData& data);
};

}  // namespace meowt
