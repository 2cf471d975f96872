#pragma once

#include <string>

#include "framework/json/JsonField.h"

namespace meowt {

// The equipped decoration of each room type, saved under "DecorateData" (archived). An empty
// id means nothing of that type is placed (no cat for an empty colour).
struct DecorateData {
  std::string m_BgId = "1001";
  std::string m_ActionId = "2001";
  std::string m_ColorId;
  std::string m_HouseId;
  std::string m_ToyId;
  std::string m_ScaffoldId;
  std::string m_BowlId;
  std::string m_WaterId;

  MEOWT_RECORD(DecorateData, MEOWT_FIELD(m_BgId), MEOWT_FIELD(m_ActionId), MEOWT_FIELD(m_ColorId), MEOWT_FIELD(m_HouseId),
               MEOWT_FIELD(m_ToyId), MEOWT_FIELD(m_ScaffoldId), MEOWT_FIELD(m_BowlId), MEOWT_FIELD(m_WaterId));
};

}  // namespace meowt
