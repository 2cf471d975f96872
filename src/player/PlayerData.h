#pragma once

#include <string>

#include "framework/json/JsonField.h"

namespace meowt {

// The player's profile, saved under "PlayerData" (archived): display name, the avatar in use
// and every avatar owned.
struct PlayerData {
  // Display name (set by the name dialog).
  std::string m_Name = "Player";
  // Id of the avatar in use (a decoration of type Head).
  std::string m_HeadId = "9001";
  // Ids of all avatars owned, joined with "_", in the order they were granted.
  std::string m_HeadList = "9001";

  MEOWT_RECORD(PlayerData, MEOWT_FIELD(m_Name), MEOWT_FIELD(m_HeadId), MEOWT_FIELD(m_HeadList));
};

}  // namespace meowt
