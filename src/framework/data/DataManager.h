#pragma once

#include "framework/core/Singleton.h"

namespace Framework {

// Keeps the install and play-day bookkeeping of StatusModule up to date. Nothing in the
// start-up sequence calls it today; RefreshData() is there for when the game wants the counts.
class DataManager : public Singleton<DataManager> {
public:
  // CheckIsFirstOpen(), then CheckCrossDay().
  void RefreshData();
  // On the first open: records the first login time (the game's current time), the first
  // version (the app's version) and clears the first-open flag, in this order.
  void CheckIsFirstOpen();
  // Adds one play day when at least one whole day lies between the last counted time and
  // now, then stores now as the last counted time.
  void CheckCrossDay();

private:
  friend class Singleton<DataManager>;
  DataManager() = default;
};

}  // namespace Framework
