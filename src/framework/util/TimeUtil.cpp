/*
 * Answers calendar and duration questions, taking the current time from an installable clock.
 * Functions that need "now" reach it through GetGameTime, which falls back to the device's clock;
 * the others depend only on their arguments. The clock is the only shared state and is guarded by
 * a mutex. Month and year helpers build on each other and keep the kind of the value they were
 * given.
 */
#include "framework/util/TimeUtil.h"

#include <cstdio>
#include <mutex>

namespace Framework {
namespace {

using engine::DateTime;

// `mutex` guards `clock`; hold it for each read or write of the function object.
struct ClockState {
  std::mutex mutex;
  TimeUtil::Clock clock;
};

ClockState& State() {
  static auto* state = new ClockState();  // never destroyed: read during exit
  return *state;
}

// Rounds down where plain division rounds towards zero: -1 by 86400 gives -1, not 0, so times
// before 1970 fall on the right day.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Two digits is a minimum: 5 gives "05" and 100 gives "100". The buffer fits any 64-bit value.
std::string TwoDigits(std::int64_t value) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(value));
  return buf;
}

}  // namespace

void TimeUtil::SetGameClock(Clock clock) {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  s.clock = std::move(clock);
}

DateTime TimeUtil::GetGameTime() {
  ClockState& s = State();
  Clock clock;
  {
    std::lock_guard lock(s.mutex);
    // The clock is copied under the lock and called after its release, so a clock that itself uses
    // these functions cannot deadlock.
    clock = s.clock;
  }
  return clock ? clock() : DateTime::Now();
}

DateTime TimeUtil::GetUniversalDataTime() { return GetGameTime().ToUniversalTime(); }

std::int64_t TimeUtil::GetCurrentUTCTimestamp() { return GetUniversalDataTime().ToUnixSeconds(); }

int TimeUtil::DateDiffDays(DateTime dateStart, DateTime dateEnd, bool isIgnoreTime) {
  // From 23:00 to 01:00 the next day is 0 whole days, but 1 once the times are cut off.
  if (isIgnoreTime) {
    dateStart = dateStart.Date();
    dateEnd = dateEnd.Date();
  }
  const std::int64_t ticks =
      dateEnd.Ticks() > dateStart.Ticks() ? dateEnd.Ticks() - dateStart.Ticks() : dateStart.Ticks() - dateEnd.Ticks();
  return static_cast<int>(ticks / DateTime::TicksPerDay);
}

DateTime TimeUtil::TimeStampConvertToLocalDateTime(std::int64_t seconds) { return DateTime::FromUnixSeconds(seconds).ToLocalTime(); }
DateTime TimeUtil::TimeStampConvertToUTCDateTime(std::int64_t seconds) { return DateTime::FromUnixSeconds(seconds); }

std::optional<std::int64_t> TimeUtil::TimeConvertToTUCStamp(int year, int month, int day, int hour, int minute, int second) {
  const std::optional<DateTime> value = DateTime::FromParts(year, month, day, hour, minute, second, 0, engine::DateTimeKind::Utc);
  if (!value) return std::nullopt;
  return value->ToUnixSeconds();
}

std::string TimeUtil::GetDateYmd(DateTime dateTime) { return dateTime.Format("yyyy-MM-dd"); }
std::string TimeUtil::GetDateYmdHms(DateTime dateTime) { return dateTime.Format("yyyy-MM-dd HH:mm:ss"); }

// 3725 seconds give 1 hour, 2 minutes and 5 seconds, shown as "01:02:05".
std::string TimeUtil::SecondsToString(std::int64_t seconds) {
  if (seconds <= 0) return "00:01";
  const std::int64_t hours = seconds / 3600;
  const std::int64_t minutes = seconds % 3600 / 60;
  const std::int64_t rest = seconds % 60;
  if (hours > 0) return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(rest);
  if (minutes > 0) return TwoDigits(minutes) + ":" + TwoDigits(rest);
  return "00:" + TwoDigits(rest);
}

bool TimeUtil::IsMoreThanOneDay(std::int64_t t1, std::int64_t t2) {
  constexpr std::int64_t kUtc8 = 8 * 3600;
  // The shift puts day borders at 16:00 UTC: 57599 falls on day 0 and 57600 on day 1, so these two
  // give false.
  return FloorDiv(t1 + kUtc8, 86'400) == FloorDiv(t2 + kUtc8, 86'400);
}

// The comparison is strict, so times from today or later give false.
bool TimeUtil::UtcSameDay(std::int64_t time) { return DateTime::FromUnixSeconds(time).Date() < GetUniversalDataTime().Date(); }

bool TimeUtil::IsTime(std::string_view text) { return DateTime::ParseIso(text).has_value(); }
bool TimeUtil::YearIsLeap(int year) { return DateTime::IsLeapYear(year); }

DateTime TimeUtil::YearOfFirstDay(DateTime dateTime) {
  return DateTime::FromParts(dateTime.Year(), 1, 1, 0, 0, 0, 0, dateTime.Kind()).value_or(dateTime.Date());
}

DateTime TimeUtil::YearOfLastDay(DateTime dateTime) {
  return DateTime::FromParts(dateTime.Year(), 12, 31, 0, 0, 0, 0, dateTime.Kind()).value_or(dateTime.Date());
}

int TimeUtil::GetDateCurMonthDays(DateTime dateTime) { return DateTime::DaysInMonth(dateTime.Year(), dateTime.Month()); }

DateTime TimeUtil::MonthOfFirstDay(DateTime dateTime) {
  return DateTime::FromParts(dateTime.Year(), dateTime.Month(), 1, 0, 0, 0, 0, dateTime.Kind()).value_or(dateTime.Date());
}

DateTime TimeUtil::MonthOfLastDay(DateTime dateTime) {
  // The day comes from the month's own length, so February ends on the 29th in a leap year.
  return DateTime::FromParts(dateTime.Year(), dateTime.Month(), GetDateCurMonthDays(dateTime), 0, 0, 0, 0, dateTime.Kind())
      .value_or(dateTime.Date());
}

int TimeUtil::WeekOfTotalWeeks(DateTime dateTime) {
  const int firstWeekday = YearOfFirstDay(dateTime).DayOfWeek();
  // The weekday of 1 January fills up the first week. If that is a Wednesday (3), 4 January gives
  // (3 + 3) / 7 + 1 = 1 and Sunday the 5th gives (4 + 3) / 7 + 1 = 2.
  return (dateTime.DayOfYear() - 1 + firstWeekday) / 7 + 1;
}

int TimeUtil::QuarterOfCurrent() { return QuarterOfDate(GetGameTime()); }
// Integer division groups the months by three: March gives 2 / 3 + 1 = 1 and April 3 / 3 + 1 = 2.
int TimeUtil::QuarterOfDate(DateTime dateTime) { return (dateTime.Month() - 1) / 3 + 1; }
std::string TimeUtil::FormatDate(DateTime dateTime, std::string_view pattern) { return dateTime.Format(pattern); }

std::vector<DateTime> TimeUtil::AllDatesInAMonth(DateTime dateTime) {
  std::vector<DateTime> days;
  const DateTime first = MonthOfFirstDay(dateTime);
  const int count = GetDateCurMonthDays(dateTime);
  // Each day is a fixed number of ticks after the first midnight, so the list is in order.
  for (int i = 0; i < count; ++i) days.push_back(first.AddTicks(i * DateTime::TicksPerDay));
  return days;
}

}  // namespace Framework
