#pragma once

#include <functional>
#include <string>

#include "home/GuideData.h"

namespace meowt {

// The tutorial's saved record (static): loaded on first use, written through on every change,
// each write marking the cloud archive dirty.
class GuideDataModule {
public:
  // The cached record (the default when the store has none).
  static const GuideData& GetGuideData();
  // Normalises `value` (Normalised), then caches, saves, logs and marks the archive dirty. A
  // record that comes from elsewhere (the cloud archive) so resumes where a restart would.
  static void SetGuideData(GuideData value);
  // The record as a start of the game resumes it: a running guide goes back to the first id
  // of its sequence, or on to the next sequence after a row marked IsContinue; an id without
  // a row, or no next sequence, completes it (logged "引导已经完成"). A complete record is
  // returned as it is.
  static GuideData Normalised(GuideData value);
  // Changes the record in place and saves it once.
  static void UpdateGuideData(const std::function<void(GuideData&)>& updateAction);
  // A new player's record: guide id "1001", not complete.
  static GuideData GetDefaultData();
  static std::string GuideIndex();
  static void SetGuideIndex(std::string value);
  static bool GuideComplete();
  static void SetGuideComplete(bool value);
  // Forgets the cached record (tests).
  static void ForgetCache();
};

}  // namespace meowt
