#pragma once

#include <string>

#include "framework/core/Singleton.h"
#include "tables/DecorateTypeEnum.h"

namespace meowt {

// Answers, for each badge on screen, whether something new waits there. It reads the marks
// of RedPointDataModule and keeps no state; badges ask again on every RedPointChangeEvent.
class RedPointManager : public Framework::Singleton<RedPointManager> {
public:
  // The home menu's cat-house badge: a group is marked, or a marked decoration with a table
  // row is not an avatar.
  bool IsHouseRed() const;
  // The head widget's badge: a marked decoration is an avatar.
  bool IsHeadRed() const;
  // A decorate-screen type badge: a marked decoration with a table row is of `type`.
  bool IsDecorateRed(Table::DecorateTypeEnum type) const;
  // A list entry's badge: `id` is not empty and is marked.
  bool IsDecorateRed(const std::string& id) const;
  // The decorate screen's atlas badge: a group is marked.
  bool IsAtlasRed() const;
  // The atlas's groups-tab badge: a group is marked.
  bool IsDecorateGroupRed() const;
  // A group entry's badge: `groupId` is not empty and is marked.
  bool IsDecorateGroupRed(const std::string& groupId) const;

private:
  friend class Framework::Singleton<RedPointManager>;
  RedPointManager() = default;
};

}  // namespace meowt
