#pragma once

#include <cstdint>

#include "framework/json/JsonField.h"

namespace meowt {

// The player's puzzle progress and prop counts, saved under "GameCombatData" (archived).
struct GameCombatData {
  // The next main level, 1 to 70; 71 once every main level is won.
  std::int32_t m_GameLevel = 1;
  // The level number shown to the player.
  std::int32_t m_GameShowLevel = 1;
  // The configured level played once the main levels are done.
  std::int32_t m_LevelLoop = 1;
  std::int32_t m_ClearCount = 1;
  std::int32_t m_ShuffleCount = 1;
  std::int32_t m_GrabCount = 1;
  std::int32_t m_FlipCount = 1;

  MEOWT_RECORD(GameCombatData, MEOWT_FIELD(m_GameLevel), MEOWT_FIELD(m_GameShowLevel), MEOWT_FIELD(m_LevelLoop), MEOWT_FIELD(m_ClearCount),
               MEOWT_FIELD(m_ShuffleCount), MEOWT_FIELD(m_GrabCount), MEOWT_FIELD(m_FlipCount));
};

}  // namespace meowt
