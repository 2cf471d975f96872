#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/DateTime.h"

namespace Framework {

// Time helpers over engine::DateTime and Unix seconds. "Now" is the game's clock: the
// server clock installs itself with SetGameClock() at start-up; until then (and in tests
// that install none) the device's clock is used. All static, callable from any thread.
class TimeUtil {
public:
  // A source of the game's current local time.
  using Clock = std::function<engine::DateTime()>;

  // Installs the game's clock (null: the device's clock); takes effect at the next read.
  static void SetGameClock(Clock clock);
  // The game's current time, local.
  static engine::DateTime GetGameTime();
  // The game's current time, UTC.
  static engine::DateTime GetUniversalDataTime();
  // Whole seconds from 1970-01-01 00:00 UTC to the game's current UTC time, truncated.
  static std::int64_t GetCurrentUTCTimestamp();
  // Whole days between two values (the later minus the earlier, truncated); with
  // `isIgnoreTime`, between their calendar dates. Kinds are not looked at.
  static int DateDiffDays(engine::DateTime dateStart, engine::DateTime dateEnd, bool isIgnoreTime);
  // Unix seconds to local time.
  static engine::DateTime TimeStampConvertToLocalDateTime(std::int64_t seconds);
  // Unix seconds to UTC.
  static engine::DateTime TimeStampConvertToUTCDateTime(std::int64_t seconds);
  // A UTC calendar time to Unix seconds; nothing for fields out of range.
  static std::optional<std::int64_t> TimeConvertToTUCStamp(int year, int month, int day, int hour, int minute, int second);
  // "yyyy-MM-dd".
  static std::string GetDateYmd(engine::DateTime dateTime);
  // "yyyy-MM-dd HH:mm:ss".
  static std::string GetDateYmdHms(engine::DateTime dateTime);
  // A duration as "HH:mm:ss" from one hour on, "mm:ss" from one minute on, else "00:ss";
  // no time left at all shows as "00:01", so a running countdown never reads zero.
  static std::string SecondsToString(std::int64_t seconds);
  // Whether two Unix-second times fall on the same day in UTC+8.
  static bool IsMoreThanOneDay(std::int64_t t1, std::int64_t t2);
  // Whether a Unix-second time lies on an earlier UTC calendar day than the game's UTC now.
  static bool UtcSameDay(std::int64_t time);

  // Whether `text` reads as a date or a date and time ("yyyy-MM-dd", "yyyy-MM-dd HH:mm[:ss]").
  static bool IsTime(std::string_view text);
  // Whether `year` is a leap year.
  static bool YearIsLeap(int year);
  // Midnight of 1 January of the value's year.
  static engine::DateTime YearOfFirstDay(engine::DateTime dateTime);
  // Midnight of 31 December of the value's year.
  static engine::DateTime YearOfLastDay(engine::DateTime dateTime);
  // The number of days in the value's month.
  static int GetDateCurMonthDays(engine::DateTime dateTime);
  // Midnight of the first day of the value's month.
  static engine::DateTime MonthOfFirstDay(engine::DateTime dateTime);
  // Midnight of the last day of the value's month.
  static engine::DateTime MonthOfLastDay(engine::DateTime dateTime);
  // The week of the year holding the value: weeks start on Sunday, the one holding 1 January is 1.
  static int WeekOfTotalWeeks(engine::DateTime dateTime);
  // The quarter (1 to 4) of the game's current date.
  static int QuarterOfCurrent();
  // The quarter (1 to 4) of the value's date.
  static int QuarterOfDate(engine::DateTime dateTime);
  // The value written with a custom pattern (see DateTime::Format).
  static std::string FormatDate(engine::DateTime dateTime, std::string_view pattern);
  // Midnight of every day of the value's month, in order.
  static std::vector<engine::DateTime> AllDatesInAMonth(engine::DateTime dateTime);
};

}  // namespace Framework
