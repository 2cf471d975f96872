#pragma once

#include <string_view>

namespace Framework {

// The framework's preference-store keys. The strings are the keys themselves and never change
// (saved data on players' devices is found by them).
struct GameDefine {
  // The SettingState record (SettingModule).
  static constexpr std::string_view SettingState = "SettingState";
  // bool, default true: the game has never been opened before.
  static constexpr std::string_view FirstOpenApp = "FirstOpenApp";
  // date-time, default the minimum: when the game was first opened.
  static constexpr std::string_view FirstLoginTimeKey = "FirstLoginTimeKey";
  // string, default empty: the version the game was first opened with.
  static constexpr std::string_view FirstInstallVersionApp = "FirstInstallVersionApp";
  // date-time, default the current game time: when the play days were last counted.
  static constexpr std::string_view LastGameTime = "LastGameTime";
  // int, default 1: the number of days the game was played on.
  static constexpr std::string_view TotalGamePlayDay = "TotalGamePlayDay";
  // date-time, default the minimum: when the rating prompt was last opened.
  static constexpr std::string_view LastOpenRateTime = "LastOpenRateTime";
  // bool, default false: the player has rated the game.
  static constexpr std::string_view RateIsReviewed = "RateIsReviewed";
};

}  // namespace Framework
