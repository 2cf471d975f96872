#pragma once

#include <array>

#include "puzzle/core/CombatConst.h"
#include "puzzle/core/Vector2Int.h"

namespace meowt {

// Compile-time constants of the level editor: where levels are saved, the grid it offers and
// the cat sizes it places.
struct LevelEditorConst {
  // Levels per level group file.
  static constexpr int LevelSplitNum = CombatConst::LevelSplitNum;
  // File name stem of a level group; the group number and ".asset" follow.
  static constexpr const char* LevelName = "CombatLevelDataGroup_";
  // Folder address of the level group files.
  static constexpr const char* SaveFilePath = "Assets/Levels/";
  // The cat sizes offered, (across, along): one cell wide, two long.
  static constexpr std::array<Vector2Int, 1> m_AreaLists = {Vector2Int{1, 2}};

  // The editor screen's panel address.
  static constexpr const char* LevelEditorUIPath = "Assets/UI/Editor/LevelEditorUI.prefab";
  // The grid's first and last cell on both axes.
  static constexpr int GridMin = -20;
  static constexpr int GridMax = 19;
  // Size of one cell in UI units.
  static constexpr int GridSize = CombatConst::GirdSize;
  // How far ahead a new cat looks for a cat facing it head-on (cells): well past the grid, so
  // that no two cats of a level ever face each other in one lane.
  static constexpr int HeadOnReach = 100;
  // The cell GetClickCatPos gives when no cat covers the cell.
  static constexpr Vector2Int NoCatPos = {999, 999};
  // The most digits a level number may have in the number field.
  static constexpr int LevelNumberDigits = 7;
};

}  // namespace meowt
