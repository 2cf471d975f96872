#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What a date-time's wall-clock reading refers to.
enum class DateTimeKind : std::int32_t { None = 0, Utc = 1, Local = 2 };

// A calendar date and time of day, counted in 100-nanosecond ticks since midnight of
// 1 January of year 1 (proleptic Gregorian calendar), with a kind telling whether the
// reading is UTC, local time or neither (no kind). The range is 0001-01-01 00:00:00 to
// 9999-12-31 23:59:59.9999999; arithmetic that would leave it stops at the nearest end, so a
// value built from saved or outside data is always valid. Comparisons look at ticks only,
// never at the kind. Local conversions use the process's time zone (TZ, read by tzset()).
class DateTime {
public:
  // A span of ticks, for differences and offsets.
  using Duration = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;
  // The ticks of 9999-12-31 23:59:59.9999999.
  static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
  // The ticks of 1970-01-01 00:00:00, the Unix epoch.
  static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

  // The minimum value (0001-01-01 00:00:00), no kind.
  constexpr DateTime() = default;
  // The value of `ticks` (clamped to the valid range) with the given kind.
  constexpr explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::None)
      : m_Ticks(ticks < 0 ? 0 : (ticks > MaxTicks ? MaxTicks : ticks)), m_Kind(kind) {}

  // The smallest value, 0001-01-01 00:00:00 (no kind).
  static constexpr DateTime MinValue() { return DateTime(0); }
  // The largest value, 9999-12-31 23:59:59.9999999 (no kind).
  static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }
  // The value of the given calendar fields, or nothing when a field is out of its range.
  static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
                                           DateTimeKind kind = DateTimeKind::None);
  // The value for `ticks` when it lies inside the range, else nothing.
  static std::optional<DateTime> FromTicksChecked(std::int64_t ticks, DateTimeKind kind = DateTimeKind::None);
  // The instant `seconds` after the Unix epoch, as UTC.
  static DateTime FromUnixSeconds(std::int64_t seconds);

  // The device clock now, as local time.
  static DateTime Now();
  // The device clock now, as UTC.
  static DateTime UtcNow();

  // Whether `year` is a leap year of the Gregorian calendar.
  static bool IsLeapYear(int year);
  // The number of days of `month` (1 to 12) in `year`; 0 for a month out of range.
  static int DaysInMonth(int year, int month);

  // Tick count since 0001-01-01 00:00:00.
  constexpr std::int64_t Ticks() const { return m_Ticks; }
  // What the reading refers to.
  constexpr DateTimeKind Kind() const { return m_Kind; }
  // Calendar year (1 to 9999).
  int Year() const;
  // Month of the year (1 to 12).
  int Month() const;
  // Day of the month (1 to 31).
  int Day() const;
  // Hour of the day (0 to 23).
  int Hour() const;
  // Minute of the hour (0 to 59).
  int Minute() const;
  // Second of the minute (0 to 59).
  int Second() const;
  // Millisecond of the second (0 to 999).
  int Millisecond() const;
  // Day of the week, 0 for Sunday to 6 for Saturday.
  int DayOfWeek() const;
  // Day of the year (1 to 366).
  int DayOfYear() const;
  // Midnight of the same day, same kind.
  DateTime Date() const;
  // Ticks since midnight of the same day.
  std::int64_t TimeOfDayTicks() const { return m_Ticks % TicksPerDay; }

  // The same reading with another kind (no conversion).
  DateTime WithKind(DateTimeKind kind) const { return DateTime(m_Ticks, kind); }
  // This value moved by `ticks` (stops at the ends of the range).
  DateTime AddTicks(std::int64_t ticks) const;
  // This value moved by whole and fractional seconds, rounded to the nearest tick.
  DateTime AddSeconds(double seconds) const;
  // This value moved by minutes.
  DateTime AddMinutes(double minutes) const { return AddSeconds(minutes * 60.0); }
  // This value moved by hours.
  DateTime AddHours(double hours) const { return AddSeconds(hours * 3600.0); }
  // This value moved by days.
  DateTime AddDays(double days) const { return AddSeconds(days * 86400.0); }
  // The same day and time `months` months later; the day is cut to the target month's length.
  DateTime AddMonths(int months) const;
  // The same day and time `years` years later (29 February becomes 28 February when needed).
  DateTime AddYears(int years) const;

  // The UTC reading of this value; a Local value or one with no kind is taken as local time.
  DateTime ToUniversalTime() const;
  // The local reading of this value; a Utc value or one with no kind is taken as UTC.
  DateTime ToLocalTime() const;
  // The offset of local time from UTC at this local reading, in ticks.
  Duration LocalUtcOffset() const;
  // Seconds from the Unix epoch to this reading taken as UTC, truncated towards zero.
  std::int64_t ToUnixSeconds() const;

  // ISO 8601 text: "yyyy-MM-ddTHH:mm:ss", then up to seven fraction digits (trailing zeros
  // and an all-zero fraction dropped), then "Z" for UTC, "+hh:mm" for local, nothing else.
  std::string ToIsoString() const;
  // Reads ISO 8601 text ("yyyy-MM-dd", optionally "THH:mm[:ss[.fraction]]" with "T" or a
  // space, optionally "Z" or an offset "+hh:mm", "+hhmm", "+hh"). "Z" gives a UTC value, an
  // offset gives the same instant as local time, no suffix a value with no kind.
  static std::optional<DateTime> ParseIso(std::string_view text);
  // The value written with a custom pattern in the usual notation: yyyy yy MM M MMM MMMM dd d
  // ddd dddd HH H hh h mm m ss s f… F… tt, quoted literals and backslash escapes; other
  // characters stand for themselves.
  std::string Format(std::string_view pattern) const;

  // Moves the value by a span of ticks.
  friend DateTime operator+(DateTime a, Duration d) { return a.AddTicks(d.count()); }
  // Moves the value back by a span of ticks.
  friend DateTime operator-(DateTime a, Duration d) { return a.AddTicks(-d.count()); }
  // The ticks between two values (kinds are ignored).
  friend Duration operator-(DateTime a, DateTime b) { return Duration(a.m_Ticks - b.m_Ticks); }
  // Equal when the ticks are equal, whatever the kinds.
  friend constexpr bool operator==(DateTime a, DateTime b) { return a.m_Ticks == b.m_Ticks; }
  // Ordered by ticks, whatever the kinds.
  friend constexpr std::strong_ordering operator<=>(DateTime a, DateTime b) { return a.m_Ticks <=> b.m_Ticks; }

private:
  std::int64_t m_Ticks = 0;
  DateTimeKind m_Kind = DateTimeKind::None;
};

}  // namespace engine
