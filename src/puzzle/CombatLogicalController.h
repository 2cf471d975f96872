#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Object.h"

#include "puzzle/CombatCatController.h"
#include "puzzle/CombatDataController.h"
#include "puzzle/CombatGameStateEnum.h"
#include "puzzle/CombatGridController.h"
#include "puzzle/CombatGuideController.h"
#include "puzzle/CombatPropController.h"
#include "puzzle/CombatStatisticsController.h"

namespace meowt {

class ICombatHost;
class ICombatScreen;

// One level's logic: owns the six controllers and calls them in their fixed order (data, prop,
// cat, grid, statistics, guide), keeps the combat screen and the game state.
class CombatLogicalController {
public:
  // A level whose calls into the game go to `host` (not owned; null: a host that leaves
  // nothing and treats the tutorial as complete, for benchmarks and tools).
  explicit CombatLogicalController(ICombatHost* host = nullptr);

  void OnInit();
  // Starts the level on `combatUI`: state None, a new logged seed for random stream 0, then
  // every controller's OnEnter. Without level data the controllers after the data controller
  // are skipped.
  void OnEnter(ICombatScreen* combatUI);
  void OnUpdate();
  void OnRecycle();
  void OnDestroy();
  // The combat screen, or null when it has closed.
  ICombatScreen* GetCombatUI() const;
  // The game around the level.
  ICombatHost& GetHost() const;

  std::unique_ptr<CombatDataController> m_DataController;
  std::unique_ptr<CombatPropController> m_PropController;
  std::unique_ptr<CombatCatController> m_CatController;
  std::unique_ptr<CombatGridController> m_GridController;
  std::unique_ptr<CombatStatisticsController> m_StatisticsController;
  std::unique_ptr<CombatGuideController> m_GuideController;
  engine::Ref<ICombatScreen> m_CombatUI;
  ICombatHost* m_Host = nullptr;
  CombatGameStateEnum m_GameStateEnum = CombatGameStateEnum::None;
  // The seed of the level in play (logged at every start).
  std::int64_t m_Seed = 0;
  // A seed for the next start instead of the clock (replays and tests); consumed by OnEnter.
  std::optional<std::int64_t> m_NextSeed;
  // A level to play at the next start instead of the configured one (replays); consumed by OnEnter.
  std::optional<CombatData> m_NextLevel;
};

}  // namespace meowt
