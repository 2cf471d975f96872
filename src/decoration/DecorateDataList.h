#pragma once

#include <string>

#include "framework/json/JsonField.h"

namespace meowt {

// The owned decorations of each room type and the collection groups whose reward was taken,
// saved under "DecorateDataList" (archived). Each member is a list of ids joined with "_".
// Owned avatars are kept with the player's profile instead.
struct DecorateDataList {
  std::string m_BgLists = "1001";
  std::string m_ActionLists = "2001";
  std::string m_ColorLists;
  std::string m_HouseLists;
  std::string m_ToyLists;
  std::string m_ScaffoldLists;
  std::string m_BowlLists;
  std::string m_WaterLists;
  // Group ids whose reward has been taken.
  std::string m_RewardGroupLists;

  MEOWT_RECORD(DecorateDataList, MEOWT_FIELD(m_BgLists), MEOWT_FIELD(m_ActionLists), MEOWT_FIELD(m_ColorLists), MEOWT_FIELD(m_HouseLists),
               MEOWT_FIELD(m_ToyLists), MEOWT_FIELD(m_ScaffoldLists), MEOWT_FIELD(m_BowlLists), MEOWT_FIELD(m_WaterLists),
               MEOWT_FIELD(m_RewardGroupLists));
};

}  // namespace meowt
