/*
 * Supplies record types as test data for the JSON field code. Each record declares its members
 * with defaults and then names them again, in the same order, in MEOWT_RECORD, so a new member
 * needs an entry in both places. KitchenSink combines scalars, text, an enum, a date, containers
 * and nested records, and uses Paw as its nested type.
 */
#pragma once

// Records shaped like the game's saved records, and one that holds every supported kind.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"
#include "framework/json/EnumNames.h"
#include "framework/json/JsonField.h"

namespace meowt_test {

struct CombatProgress {
  std::int32_t m_GameLevel = 1;
  std::int32_t m_GameShowLevel = 1;
  std::int32_t m_LevelLoop = 1;
  std::int32_t m_ClearCount = 1;
  std::int32_t m_ShuffleCount = 1;
  std::int32_t m_GrabCount = 1;
  std::int32_t m_FlipCount = 1;
  MEOWT_RECORD(CombatProgress, MEOWT_FIELD(m_GameLevel), MEOWT_FIELD(m_GameShowLevel), MEOWT_FIELD(m_LevelLoop), MEOWT_FIELD(m_ClearCount),
               MEOWT_FIELD(m_ShuffleCount), MEOWT_FIELD(m_GrabCount), MEOWT_FIELD(m_FlipCount));
};

struct AdReward {
  std::int32_t m_RewardedVideoCount = 0;
  // Until a start is set, the field holds the largest date, not a zero one.
  engine::DateTime m_StartTime = engine::DateTime::MaxValue();
  bool IsGetReward = false;
  MEOWT_RECORD(AdReward, MEOWT_FIELD(m_RewardedVideoCount), MEOWT_FIELD(m_StartTime), MEOWT_FIELD(IsGetReward));
};

struct Reservations {
  std::vector<std::string> m_ClickIds;
  std::vector<std::string> m_RewardIds;
  MEOWT_RECORD(Reservations, MEOWT_FIELD(m_ClickIds), MEOWT_FIELD(m_RewardIds));
};

// Blue skips to 7, so an enumerator's value differs from its position in the name list, where it
// comes third.
enum class Colour : std::int32_t { Red = 0, Green = 1, Blue = 7 };
MEOWT_ENUM_NAMES(Colour, Red, Green, Blue);

struct Paw {
  // Non-zero defaults let a test tell an untouched Paw from a zeroed one.
  std::int32_t m_Toes = 4;
  std::string m_Tag = "x";
  MEOWT_RECORD(Paw, MEOWT_FIELD(m_Toes), MEOWT_FIELD(m_Tag));
};

struct KitchenSink {
  bool m_Flag = false;
  std::int32_t m_Int = 0;
  std::int64_t m_Long = 0;
  float m_Float = 0.0f;
  double m_Double = 0.0;
  std::string m_Text;
  Colour m_Colour = Colour::Green;
  engine::DateTime m_When;
  std::vector<std::int32_t> m_Numbers;
  std::list<std::string> m_Names;
  std::vector<Paw> m_Paws;
  std::map<std::string, std::int32_t> m_Counts;
  // JSON object keys are strings, so integer keys have to be converted, unlike those of m_Counts.
  std::map<std::int32_t, std::int32_t> m_IntDic;
  Paw m_Front;
  // Empty by default, as m_Shared is null, whereas m_Front always holds a Paw.
  std::optional<Paw> m_Spare;
  std::shared_ptr<Paw> m_Shared;
  MEOWT_RECORD(KitchenSink, MEOWT_FIELD(m_Flag), MEOWT_FIELD(m_Int), MEOWT_FIELD(m_Long), MEOWT_FIELD(m_Float), MEOWT_FIELD(m_Double),
               MEOWT_FIELD(m_Text), MEOWT_FIELD(m_Colour), MEOWT_FIELD(m_When), MEOWT_FIELD(m_Numbers), MEOWT_FIELD(m_Names),
               MEOWT_FIELD(m_Paws), MEOWT_FIELD(m_Counts), MEOWT_FIELD(m_IntDic), MEOWT_FIELD(m_Front), MEOWT_FIELD(m_Spare),
               MEOWT_FIELD(m_Shared));
};

}  // namespace meowt_test
