#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "puzzle/core/CombatCatData.h"

namespace meowt {

// A name the tutorial knows one cat of a stored level by ("first"), and the cat's position in
// the level's cat list.
struct CombatGuideTag {
  std::string m_Tag;
  int32_t m_CatIndex = 0;

  friend bool operator==(const CombatGuideTag&, const CombatGuideTag&) = default;
};

// One stored level: its configured number and its cats, in the order in which they are
// created on the board and visited by every blocking rule, and the guide tags of the cats the
// tutorial points at (none in most levels).
struct CombatData {
  CombatData() = default;
  CombatData(int32_t gameId, std::vector<CombatCatData> cats, std::vector<CombatGuideTag> guideTags = {})
      : m_GameID(gameId), m_GameCatDataLists(std::move(cats)), m_GuideTags(std::move(guideTags)) {}

  int32_t m_GameID = 0;
  std::vector<CombatCatData> m_GameCatDataLists;
  std::vector<CombatGuideTag> m_GuideTags;

  // The guide tag of the cat at `catIndex` of the list, or empty.
  const std::string& GuideTagOf(int32_t catIndex) const {
    static const std::string kNone;
    for (const CombatGuideTag& t : m_GuideTags)
      if (t.m_CatIndex == catIndex) return t.m_Tag;
    return kNone;
  }

  // Whether number, cat list and tags are equal.
  friend bool operator==(const CombatData&, const CombatData&) = default;
};

}  // namespace meowt
