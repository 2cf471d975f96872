#pragma once

#include <functional>
#include <string>
#include <vector>

#include "decoration/RedPointData.h"

namespace meowt {

// The red-point marks (static): decorations granted but not yet looked at, and collection
// groups complete and not yet rewarded. The record is loaded on first use and written through
// on every change (logging its line and marking the cloud archive dirty); every change of a
// list is announced with RedPointEvent::RedPointChangeEvent. Main thread only.
class RedPointDataModule {
public:
  // The cached marks (the default while the store has none; the default is not written).
  static const RedPointData& GetRedPointData();
  // Caches, saves, logs "RedPointData 有脏数据，需要上传!!!" and marks the archive dirty.
  static void SetRedPointData(RedPointData value);
  // Changes the marks in place and saves them once.
  static void UpdateRedPointData(const std::function<void(RedPointData&)>& updateAction);
  // No marks.
  static RedPointData GetDefaultRedPointData();
  // Decoration ids marked new, in the order marked.
  static const std::vector<std::string>& DecorateIds();
  // Replaces the marked decorations, saves and broadcasts.
  static void SetDecorateIds(std::vector<std::string> value);
  // Group ids marked complete.
  static const std::vector<std::string>& DecorateGroupIds();
  // Replaces the marked groups, saves and broadcasts.
  static void SetDecorateGroupIds(std::vector<std::string> value);

  // Marks a just-granted decoration new: an id already marked changes nothing; otherwise it is
  // appended, saved and broadcast, and its group is marked when every member is now owned and
  // the group's reward was not taken.
  static void AddDecorateId(const std::string& id);
  // Unmarks a decoration (saved, broadcast); an id not marked changes nothing.
  static void RemoveDecorateId(const std::string& id);
  // Marks a group (saved, broadcast); a group already marked changes nothing.
  static void AddDecorateGroupId(const std::string& id);
  // Unmarks a group (saved, broadcast); a group not marked changes nothing.
  static void RemoveDecorateGroupId(const std::string& id);

  // Forgets the cached record (tests, and after a wipe).
  static void ForgetCache();
};

}  // namespace meowt
