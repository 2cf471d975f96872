/*
 * Converts between a single tick count and calendar fields, Unix time, local time and text.
 * Calendar work splits the ticks into a day number, handed to <chrono>, and a time of day found by
 * plain division. Results pass through the clamping constructor, and arithmetic checks its bounds
 * beforehand so that nothing overflows on the way. Zone conversions ask the C library for the
 * offset at an instant, then move the ticks and relabel the kind. ParseIso reads the forms
 * ToIsoString writes, and Format interprets a pattern one run of letters at a time.
 */
#include "engine/time/DateTime.h"

#include <cmath>
#include <ctime>
#include <iterator>

#include <fmt/format.h>

namespace engine {
namespace {

namespace ch = std::chrono;

// Tick 0 is midnight of 0001-01-01; the calendar itself is <chrono>'s proleptic Gregorian one.
constexpr ch::sys_days kFirstDay{ch::year{1} / ch::January / 1};
// Ties the header's constant to the calendar: 719,162 days lie between the two dates.
static_assert((ch::sys_days{ch::year{1970} / ch::January / 1} - kFirstDay).count() * DateTime::TicksPerDay == DateTime::UnixEpochTicks);

constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
// Starts at Sunday to match the numbering of DayOfWeek, which indexes it.
constexpr const char* kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// The day number (days since 0001-01-01) of a valid date.
std::int64_t DayNumber(ch::year_month_day date) { return (ch::sys_days{date} - kFirstDay).count(); }

// Year, month and day as plain numbers.
struct Civil {
  int year;
  int month;
  int day;
};

// Plain division finds the day because stored ticks are never negative.
Civil CivilOf(std::int64_t ticks) {
  const ch::year_month_day date{kFirstDay + ch::days{ticks / DateTime::TicksPerDay}};
  return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day()))};
}

// Builds the date without checking it, so 31 April is possible here; callers test ok() where the
// day may not exist.
ch::year_month_day DateOf(int year, int month, int day) {
  return ch::year{year} / ch::month{static_cast<unsigned>(month)} / ch::day{static_cast<unsigned>(day)};
}

// Division rounding down, where C++ rounds towards zero: -1 by 12 gives -1, not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Seconds east of UTC in the process's time zone at the UTC instant `utcTicks`.
std::int64_t OffsetSecondsAtUtc(std::int64_t utcTicks) {
  // Rounding down puts an instant one tick before 1970 in second -1 rather than second 0.
  const std::time_t t = static_cast<std::time_t>(FloorDiv(utcTicks - DateTime::UnixEpochTicks, DateTime::TicksPerSecond));
  std::tm tm{};
  // When the C library can't convert the time, local time is treated as UTC.
  if (localtime_r(&t, &tm) == nullptr) return 0;
  return tm.tm_gmtoff;
}

// Seconds east of UTC that apply to the local wall-clock reading `localTicks`.
std::int64_t OffsetSecondsAtLocal(std::int64_t localTicks) {
  // The offset depends on the UTC instant, which isn't known yet, so the local reading first
  // stands in for it and the second lookup corrects it. If a zone goes from +1 to +2 hours at
  // 01:00 UTC, local 01:30 first finds +2, then looks at 23:30 UTC and gets the right +1.
  const std::int64_t first = OffsetSecondsAtUtc(localTicks);
  return OffsetSecondsAtUtc(localTicks - first * DateTime::TicksPerSecond);
}

std::int64_t ClampTicks(long double ticks) {
  if (!(ticks > 0)) return 0;  // also NaN
  // Tested before the cast, since converting an out-of-range floating value to an integer is
  // undefined.
  if (ticks >= static_cast<long double>(DateTime::MaxTicks)) return DateTime::MaxTicks;
  return static_cast<std::int64_t>(ticks);
}

// The width is a minimum: zeros are added in front, but a longer number is not cut.
void AppendDigits(std::string& out, std::int64_t value, int width) { fmt::format_to(std::back_inserter(out), "{:0{}}", value, width); }

// A cursor over ISO text.
struct IsoReader {
  std::string_view text;
  std::size_t pos = 0;

  bool AtEnd() const { return pos >= text.size(); }
  // The null character at the end matches no digit, sign or separator the parser looks for, so its
  // tests fail there without a separate length check.
  char Peek() const { return AtEnd() ? '\0' : text[pos]; }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++pos;
    return true;
  }
  // Needs exactly `count` digits. On failure the cursor stays where it stopped, so callers give up
  // instead of trying another form.
  bool Digits(int count, int& value) {
    value = 0;
    for (int i = 0; i < count; ++i) {
      const char c = Peek();
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
      ++pos;
    }
    return true;
  }
};

}  // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int millisecond,
                                            DateTimeKind kind) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
  // ok() knows month lengths and leap years, so 29 February passes in 2024 and fails in 2025.
  if (day < 1 || !DateOf(year, month, day).ok()) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  if (millisecond < 0 || millisecond > 999) return std::nullopt;
  // The tick constants are 64-bit, which keeps these products from overflowing int.
  const std::int64_t ticks = DayNumber(DateOf(year, month, day)) * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute +
                             second * TicksPerSecond + millisecond * TicksPerMillisecond;
  return DateTime(ticks, kind);
}

// Rejects what the constructor would silently clamp.
std::optional<DateTime> DateTime::FromTicksChecked(std::int64_t ticks, DateTimeKind kind) {
  if (ticks < 0 || ticks > MaxTicks) return std::nullopt;
  return DateTime(ticks, kind);
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
  // The bounds are worked out in seconds so the multiplication below can't overflow. They are
  // 253,402,300,799 and -62,135,596,800.
  constexpr std::int64_t maxSeconds = (MaxTicks - UnixEpochTicks) / TicksPerSecond;
  constexpr std::int64_t minSeconds = -UnixEpochTicks / TicksPerSecond;
  if (seconds > maxSeconds) return DateTime(MaxTicks, DateTimeKind::Utc);
  if (seconds < minSeconds) return DateTime(0, DateTimeKind::Utc);
  return DateTime(UnixEpochTicks + seconds * TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::UtcNow() {
  const auto sinceEpoch = std::chrono::duration_cast<Duration>(std::chrono::system_clock::now().time_since_epoch());
  return DateTime(UnixEpochTicks + sinceEpoch.count(), DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

bool DateTime::IsLeapYear(int year) { return ch::year{year}.is_leap(); }

int DateTime::DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) return 0;
  // `last` resolves to the month's final day, leap years included.
  return static_cast<int>(static_cast<unsigned>((ch::year{year} / ch::month{static_cast<unsigned>(month)} / ch::last).day()));
}

int DateTime::Year() const { return CivilOf(m_Ticks).year; }
int DateTime::Month() const { return CivilOf(m_Ticks).month; }
int DateTime::Day() const { return CivilOf(m_Ticks).day; }
int DateTime::Hour() const { return static_cast<int>(TimeOfDayTicks() / TicksPerHour); }
// The division gives minutes since midnight, and the remainder drops the full hours: 13:05 is
// minute 785, which leaves 5.
int DateTime::Minute() const { return static_cast<int>(TimeOfDayTicks() / TicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(TimeOfDayTicks() / TicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(m_Ticks / TicksPerMillisecond % 1000); }
int DateTime::DayOfWeek() const { return static_cast<int>(ch::weekday{kFirstDay + ch::days{m_Ticks / TicksPerDay}}.c_encoding()); }

int DateTime::DayOfYear() const {
  const ch::sys_days day = kFirstDay + ch::days{m_Ticks / TicksPerDay};
  // Days elapsed since 1 January, plus one: 1 March of a common year is 59 + 1 = 60.
  return static_cast<int>((day - ch::sys_days{ch::year_month_day{day}.year() / ch::January / 1}).count()) + 1;
}

DateTime DateTime::Date() const { return DateTime(m_Ticks - TimeOfDayTicks(), m_Kind); }

DateTime DateTime::AddTicks(std::int64_t ticks) const {
  // Compares with the room left instead of adding first, as the sum could overflow.
  if (ticks > 0 && ticks > MaxTicks - m_Ticks) return DateTime(MaxTicks, m_Kind);
  if (ticks < 0 && ticks < -m_Ticks) return DateTime(0, m_Kind);
  return DateTime(m_Ticks + ticks, m_Kind);
}

DateTime DateTime::AddSeconds(double seconds) const {
  // NaN leaves the value unchanged; infinities reach ClampTicks and stop at an end of the range.
  if (std::isnan(seconds)) return *this;
  const long double target =
      static_cast<long double>(m_Ticks) + std::roundl(static_cast<long double>(seconds) * static_cast<long double>(TicksPerSecond));
  return DateTime(ClampTicks(target), m_Kind);
}

DateTime DateTime::AddMonths(int months) const {
  const Civil c = CivilOf(m_Ticks);
  // Counts months from year 0 so that a shift carries across years. January 2025 minus one month
  // is 24,299, which splits into year 2024 and remainder 11, December.
  const std::int64_t index = static_cast<std::int64_t>(c.year) * 12 + (c.month - 1) + months;
  const std::int64_t year = FloorDiv(index, 12);
  const int month = static_cast<int>(index - year * 12) + 1;
  // Past an end the result is that end itself, and the time of day is not kept.
  if (year < 1) return DateTime(0, m_Kind);
  if (year > 9999) return DateTime(MaxTicks, m_Kind);
  ch::year_month_day date = DateOf(static_cast<int>(year), month, c.day);
  if (!date.ok()) date = date.year() / date.month() / ch::last;  // 31 January + 1 month: end of February
  return DateTime(DayNumber(date) * TicksPerDay + TimeOfDayTicks(), m_Kind);
}

DateTime DateTime::AddYears(int years) const {
  // 10,000 years already leaves the range from any start, and the cap keeps the product with 12
  // inside int.
  if (years > 10'000) years = 10'000;
  if (years < -10'000) years = -10'000;
  return AddMonths(years * 12);
}

DateTime DateTime::ToUniversalTime() const {
  if (m_Kind == DateTimeKind::Utc) return *this;
  const std::int64_t offset = OffsetSecondsAtLocal(m_Ticks);
  // AddTicks keeps the old kind, so the new one is set afterwards.
  return AddTicks(-offset * TicksPerSecond).WithKind(DateTimeKind::Utc);
}

// A value with no kind is read as UTC here but as local time in ToUniversalTime, so converting it
// there and back does not start from the same assumption.
DateTime DateTime::ToLocalTime() const {
  if (m_Kind == DateTimeKind::Local) return *this;
  const std::int64_t offset = OffsetSecondsAtUtc(m_Ticks);
  return AddTicks(offset * TicksPerSecond).WithKind(DateTimeKind::Local);
}

DateTime::Duration DateTime::LocalUtcOffset() const {
  // A UTC reading is already an instant and needs one lookup; other readings take the two-step
  // search.
  const std::int64_t seconds = m_Kind == DateTimeKind::Utc ? OffsetSecondsAtUtc(m_Ticks) : OffsetSecondsAtLocal(m_Ticks);
  return Duration(seconds * TicksPerSecond);
}

std::int64_t DateTime::ToUnixSeconds() const { return (m_Ticks - UnixEpochTicks) / TicksPerSecond; }

std::string DateTime::ToIsoString() const {
  const Civil c = CivilOf(m_Ticks);
  std::string out;
  // The longest text is 33 characters: 19 for date and time, 8 for the fraction, 6 for the offset.
  out.reserve(34);
  AppendDigits(out, c.year, 4);
  out.push_back('-');
  AppendDigits(out, c.month, 2);
  out.push_back('-');
  AppendDigits(out, c.day, 2);
  out.push_back('T');
  AppendDigits(out, Hour(), 2);
  out.push_back(':');
  AppendDigits(out, Minute(), 2);
  out.push_back(':');
  AppendDigits(out, Second(), 2);
  std::int64_t fraction = m_Ticks % TicksPerSecond;
  if (fraction != 0) {
    int digits = 7;
    // Each zero removed narrows the width too, so leading zeros survive: 2,500,000 ticks give
    // ".25" and 500 give ".00005". The loop ends because the fraction is not 0.
    while (fraction % 10 == 0) {
      fraction /= 10;
      --digits;
    }
    out.push_back('.');
    AppendDigits(out, fraction, digits);
  }
  if (m_Kind == DateTimeKind::Utc) {
    out.push_back('Z');
  } else if (m_Kind == DateTimeKind::Local) {
    const std::int64_t minutes = LocalUtcOffset().count() / TicksPerMinute;
    // The sign is written separately, so -210 minutes becomes "-03:30" without a negative
    // remainder.
    const std::int64_t magnitude = minutes < 0 ? -minutes : minutes;
    out.push_back(minutes < 0 ? '-' : '+');
    AppendDigits(out, magnitude / 60, 2);
    out.push_back(':');
    AppendDigits(out, magnitude % 60, 2);
  }
  return out;
}

// A reader of its own: g++ 12's <chrono> has no parse, and the date library's parse takes
// one-digit months and days ("2025-3-7") and stops at the seventh fraction digit, where
// saved and outside texts need the fixed two-digit fields and the extra digits dropped.
std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
  IsoReader r{text};
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // The conditions run left to right, each one moving the cursor for the next.
  if (!r.Digits(4, year) || !r.Take('-') || !r.Digits(2, month) || !r.Take('-') || !r.Digits(2, day)) return std::nullopt;
  std::int64_t fractionTicks = 0;
  // A date alone skips this block and means midnight.
  if (r.Peek() == 'T' || r.Peek() == ' ') {
    ++r.pos;
    if (!r.Digits(2, hour) || !r.Take(':') || !r.Digits(2, minute)) return std::nullopt;
    if (r.Take(':')) {
      if (!r.Digits(2, second)) return std::nullopt;
      if (r.Take('.')) {
        int count = 0;
        std::int64_t scale = TicksPerSecond;
        while (r.Peek() >= '0' && r.Peek() <= '9') {
          scale /= 10;  // digits past the seventh are dropped
          // ".25" adds 2 x 1,000,000 and 5 x 100,000, giving 2,500,000 ticks. After seven digits
          // the scale is 0, so further ones add nothing.
          fractionTicks += (r.Peek() - '0') * scale;
          ++r.pos;
          ++count;
        }
        if (count == 0) return std::nullopt;
      }
    }
  }
  // The reader checked just the shape; ranges are checked here. The fraction is added afterwards
  // because FromParts takes milliseconds at the finest, and being under a second it can't pass the
  // maximum.
  const std::optional<DateTime> wall = FromParts(year, month, day, hour, minute, second);
  if (!wall) return std::nullopt;
  const std::int64_t wallTicks = wall->Ticks() + fractionTicks;
  if (r.AtEnd()) return DateTime(wallTicks);
  if (r.Take('Z')) {
    if (!r.AtEnd()) return std::nullopt;
    return DateTime(wallTicks, DateTimeKind::Utc);
  }
  const char sign = r.Peek();
  if (sign != '+' && sign != '-') return std::nullopt;
  ++r.pos;
  int offHours = 0, offMinutes = 0;
  if (!r.Digits(2, offHours)) return std::nullopt;
  if (r.Take(':')) {
    // After a colon the minutes are required; without one they may be left out, so "+05:30",
    // "+0530" and "+05" are all read.
    if (!r.Digits(2, offMinutes)) return std::nullopt;
  } else if (!r.AtEnd() && !r.Digits(2, offMinutes)) {
    return std::nullopt;
  }
  if (!r.AtEnd() || offHours > 14 || offMinutes > 59) return std::nullopt;
  // East is positive and is subtracted to reach UTC: 12:00+02:00 is 10:00 UTC. The result is then
  // shown in the process's own zone, so the offset in the text is not kept.
  const std::int64_t offset = (offHours * TicksPerHour + offMinutes * TicksPerMinute) * (sign == '-' ? -1 : 1);
  const std::int64_t utcTicks = wallTicks - offset;
  // At the very ends of the range the instant has no UTC reading; keep the wall clock.
  if (utcTicks < 0 || utcTicks > MaxTicks) return DateTime(wallTicks, DateTimeKind::Local);
  return DateTime(utcTicks, DateTimeKind::Utc).ToLocalTime();
}

std::string DateTime::Format(std::string_view pattern) const {
  const Civil c = CivilOf(m_Ticks);
  std::string out;
  std::size_t i = 0;
  // Length of the run of one letter at the cursor, at least 1 when called from a case. The cases
  // below choose a form by it and then skip the whole run.
  auto run = [&](char ch) {
    std::size_t n = 0;
    while (i + n < pattern.size() && pattern[i + n] == ch) ++n;
    return n;
  };
  while (i < pattern.size()) {
    const char ch = pattern[i];
    switch (ch) {
      case 'y': {
        const std::size_t n = run(ch);
        // Up to two letters give the year within its century: 2009 is "9" for y and "09" for yy,
        // while yyyy gives "2009".
        if (n <= 2)
          AppendDigits(out, c.year % 100, static_cast<int>(n));
        else
          AppendDigits(out, c.year, static_cast<int>(n));
        i += n;
        break;
      }
      case 'M': {
        const std::size_t n = run(ch);
        if (n >= 4)
          out += kMonthNames[c.month - 1];
        else if (n == 3)
          out.append(kMonthNames[c.month - 1], 3);
        else
          AppendDigits(out, c.month, static_cast<int>(n));
        i += n;
        break;
      }
      case 'd': {
        const std::size_t n = run(ch);
        if (n >= 4)
          out += kDayNames[DayOfWeek()];
        else if (n == 3)
          out.append(kDayNames[DayOfWeek()], 3);
        else
          AppendDigits(out, c.day, static_cast<int>(n));
        i += n;
        break;
      }
      case 'H':
      case 'h':
      case 'm':
      case 's': {
        const std::size_t n = run(ch);
        // The 12-hour clock has no 0: hours 0 and 12 both show 12, and 13 shows 1.
        int value = ch == 'H' ? Hour() : ch == 'm' ? Minute() : ch == 's' ? Second() : (Hour() % 12 == 0 ? 12 : Hour() % 12);
        AppendDigits(out, value, n >= 2 ? 2 : 1);
        i += n;
        break;
      }
      case 'f':
      case 'F': {
        std::size_t n = run(ch);
        i += n;
        // Ticks hold seven decimal digits. The cursor has already passed the full run, so surplus
        // letters are swallowed.
        if (n > 7) n = 7;
        std::int64_t digits = m_Ticks % TicksPerSecond;
        // Cuts without rounding: 1,239,999 ticks with fff give 123.
        for (std::size_t k = n; k < 7; ++k) digits /= 10;
        std::string part;
        AppendDigits(part, digits, static_cast<int>(n));
        if (ch == 'F') {
          while (!part.empty() && part.back() == '0') part.pop_back();
          // When no digits are left the point before them goes too, so "ss.FFF" at a full second
          // prints just the seconds.
          if (part.empty() && !out.empty() && out.back() == '.') out.pop_back();
        }
        out += part;
        break;
      }
      case 't': {
        const std::size_t n = run(ch);
        out += Hour() < 12 ? (n >= 2 ? "AM" : "A") : (n >= 2 ? "PM" : "P");
        i += n;
        break;
      }
      case '\'':
      case '"': {
        const std::size_t end = pattern.find(ch, i + 1);
        // An unclosed quote takes the rest of the pattern as literal text.
        const std::size_t stop = end == std::string_view::npos ? pattern.size() : end;
        out.append(pattern.substr(i + 1, stop - i - 1));
        i = end == std::string_view::npos ? pattern.size() : end + 1;
        break;
      }
      case '\\':
        if (i + 1 < pattern.size()) out.push_back(pattern[i + 1]);
        // A backslash at the very end writes nothing, and the step past the end stops the loop.
        i += 2;
        break;
      default:
        out.push_back(ch);
        ++i;
        break;
    }
  }
  return out;
}

}  // namespace engine
