#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "decoration/DecorateData.h"
#include "decoration/DecorateDataList.h"
#include "tables/DecorateTypeEnum.h"

namespace meowt {

// What the player owns and wears (static): the equipped decoration per room type, the owned
// decorations per room type, the rewarded collection groups and the picture-share flag. Each
// record is loaded on first use and written through on every change, each write logging its
// line and marking the cloud archive dirty. AddDecorateItem is the one way to grant a
// decoration. Main thread only.
class DecorateDataModule {
public:
  // Receives the decoration board's score of each grant (1). The leaderboard service sets it
  // at start-up; until it does, grants submit nothing.
  using DecorateScoreSink = std::function<void(std::int64_t score)>;

  // Replaces the decoration board's score receiver (none: scores are dropped); takes effect at
  // the next grant.
  static void SetDecorateScoreSink(DecorateScoreSink sink);

  // "1001" for Bg, "2001" for Action, "" for every other type.
  static std::string GetDecorateDefaultId(Table::DecorateTypeEnum type);
  // The same ids, as the owned lists of a fresh install start from.
  static std::string GetDecorateDefaultListId(Table::DecorateTypeEnum type);

  // The cached equipment (the default while the store has none; the default is not written).
  static const DecorateData& GetDecorateData();
  // Caches, saves, logs "DecorateData 有脏数据，需要上传!!!" and marks the archive dirty.
  static void SetDecorateData(DecorateData value);
  // Changes the equipment in place and saves it once.
  static void UpdateData(const std::function<void(DecorateData&)>& updateAction);
  // A fresh install's equipment: background "1001", action "2001", nothing else.
  static DecorateData GetDefaultDecorateData();
  // A new record with the eight equipped ids copied (the decorate screen's working copy).
  static DecorateData CopyDecorateData();
  // The equipped id of a room type; "" for Head, None and values outside the enumeration.
  static std::string GetEquippedId(Table::DecorateTypeEnum type);
  // Equips `id` for a room type (one write of the record); other types change nothing.
  static void SetEquippedId(Table::DecorateTypeEnum type, std::string id);
  static std::string BgId();
  static void SetBgId(std::string value);
  static std::string ActionId();
  static void SetActionId(std::string value);
  static std::string ColorId();
  static void SetColorId(std::string value);
  static std::string HouseId();
  static void SetHouseId(std::string value);
  static std::string ToyId();
  static void SetToyId(std::string value);
  static std::string ScaffoldId();
  static void SetScaffoldId(std::string value);
  static std::string BowlId();
  static void SetBowlId(std::string value);
  static std::string WaterId();
  static void SetWaterId(std::string value);

  // The cached owned record (the default while the store has none).
  static const DecorateDataList& GetDecorateDataList();
  // Caches, saves, logs "DecorateDataList 有脏数据，需要上传!!!" and marks the archive dirty. The
  // lists already parsed are not rebuilt from it.
  static void SetDecorateDataList(DecorateDataList value);
  // Changes the owned record in place and saves it once.
  static void UpdateListData(const std::function<void(DecorateDataList&)>& updateAction);
  // A fresh install owns background "1001" and action "2001" and has rewarded no group.
  static DecorateDataList GetDefaultDecorateDataList();
  // The owned ids of a room type, parsed at first use (an empty joined string gives an empty
  // list, any other is split at every "_") and the truth from then on; empty for other types.
  static const std::vector<std::string>& GetOwnedLists(Table::DecorateTypeEnum type);
  // Replaces the owned ids of a room type and writes them joined with "_"; other types change
  // nothing.
  static void SetOwnedLists(Table::DecorateTypeEnum type, std::vector<std::string> value);
  static const std::vector<std::string>& BgLists();
  static void SetBgLists(std::vector<std::string> value);
  static const std::vector<std::string>& ActionLists();
  static void SetActionLists(std::vector<std::string> value);
  static const std::vector<std::string>& ColorLists();
  static void SetColorLists(std::vector<std::string> value);
  static const std::vector<std::string>& HouseLists();
  static void SetHouseLists(std::vector<std::string> value);
  static const std::vector<std::string>& ToyLists();
  static void SetToyLists(std::vector<std::string> value);
  static const std::vector<std::string>& ScaffoldLists();
  static void SetScaffoldLists(std::vector<std::string> value);
  static const std::vector<std::string>& BowlLists();
  static void SetBowlLists(std::vector<std::string> value);
  static const std::vector<std::string>& WaterLists();
  static void SetWaterLists(std::vector<std::string> value);
  // The groups whose reward was taken, parsed like the owned lists.
  static const std::vector<std::string>& RewardGroupLists();
  // Replaces the rewarded groups and writes them joined with "_".
  static void SetRewardGroupLists(std::vector<std::string> value);

  // Marks a group rewarded (stored once) and clears its red point; an empty id is ignored.
  static void AddRewardGroup(const std::string& groupId);
  // Grants a decoration: adds it to its type's owned list (avatars to the profile's), marks it
  // new (and its group when this grant completed it) and submits 1 to the decoration board.
  // An empty id, or one without a table row, is ignored.
  static void AddDecorateItem(const std::string& decorateId);

  // Whether the first-picture reward was given (the store's boolean, default false; no cache).
  static bool PictureShareData();
  // Stores the flag, logs "PictureShareData 有脏数据，需要上传!!!" and marks the archive dirty.
  static void SetPictureShareData(bool value);

  // Forgets both cached records and every parsed list (tests, and after a wipe).
  static void ForgetCache();
};

}  // namespace meowt
