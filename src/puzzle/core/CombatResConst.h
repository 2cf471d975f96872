#pragma once

namespace meowt {

// Asset addresses of the level groups.
struct CombatResConst {
  // Folder address of the level group assets.
  static constexpr const char* LevelPathRoot = "Assets/Levels/";
  // File name of a level group; {0} is the group number.
  static constexpr const char* LevelNamePrefix = "CombatLevelDataGroup_{0}.asset";
};

}  // namespace meowt
