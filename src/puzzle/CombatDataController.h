#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/CombatControllerBasic.h"
#include "puzzle/core/CombatData.h"
#include "tables/TableLevel.h"

namespace meowt {

// The level's data: which stored level is played, its table row and the skins of its cats.
class CombatDataController : public CombatControllerBasic {
public:
  using CombatControllerBasic::CombatControllerBasic;

  // Loads the configured level, its table row, logs the numbers and picks the skin group.
  void OnEnter() override;

  // Loads and reads stored level `ID`; none (with an error log) when its group or text is missing.
  static std::optional<CombatData> GetLevelDataByID(int ID);
  // The configured level number to play now.
  static int GetConfigLevel();
  // The level number shown to the player.
  static int GetLevelShowId();
  // A skin id for one cat, drawn from the level's skin group (random stream 0).
  std::string GetRandomSkinId();
  // Registers the loader of level group assets with the asset loader (once per process).
  static void RegisterLevelLoader();

  // The level, or none when its data is missing.
  std::optional<CombatData> m_CombatData;
  std::shared_ptr<const Table::TableLevel> m_TableLevel;
  std::string m_UseSkinGroupId;
  std::vector<int> m_SkinArray;
};

}  // namespace meowt
