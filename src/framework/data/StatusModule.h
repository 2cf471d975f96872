#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/time/DateTime.h"

namespace Framework {

// Process-wide status switches. IsTestMode() is computed once from the app's version
// string: a version whose last character is an odd digit is a test build.
// The other members are install and play-day bookkeeping: each is a direct read or write of
// one preference key (Framework::GameDefine) with its default; nothing is cached.
class StatusModule {
public:
  // Whether this is a test build; the value never changes while the process runs.
  static bool IsTestMode();
  // The rule itself, for a given version string.
  static bool ComputeTestMode(std::string_view version);
  // Forgets the cached switch so the next IsTestMode() reads the version again (tests only).
  static void ResetTestModeForTests();

  // "FirstOpenApp", default true: the game has not been opened before.
  static bool IsFirstOpenGame();
  // Writes "FirstOpenApp".
  static void SetIsFirstOpenGame(bool value);
  // "FirstLoginTimeKey", default the minimum date-time.
  static engine::DateTime FirstLoginTime();
  // Writes "FirstLoginTimeKey".
  static void SetFirstLoginTime(engine::DateTime value);
  // "FirstInstallVersionApp", default empty.
  static std::string FirstOpenVersion();
  // Writes "FirstInstallVersionApp".
  static void SetFirstOpenVersion(std::string_view value);
  // "LastGameTime", default the game's current time at the moment of the read.
  static engine::DateTime LastGameTime();
  // Writes "LastGameTime".
  static void SetLastGameTime(engine::DateTime value);
  // "TotalGamePlayDay", default 1.
  static std::int32_t TotalGamePlay();
  // Writes "TotalGamePlayDay".
  static void SetTotalGamePlay(std::int32_t value);
  // "LastOpenRateTime", default the minimum date-time.
  static engine::DateTime LastOpenRateTime();
  // Writes "LastOpenRateTime".
  static void SetLastOpenRateTime(engine::DateTime value);
  // "RateIsReviewed", default false.
  static bool RateIsReviewed();
  // Writes "RateIsReviewed".
  static void SetRateIsReviewed(bool value);

private:
  static bool m_IsInit;
  static bool m_IsTestMode;
};

}  // namespace Framework
