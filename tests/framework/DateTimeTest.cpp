// The date-time type: calendar fields, range, conversions and its text forms.
#include <gtest/gtest.h>

#include <string>

#include "PrefsTestScope.h"
#include "engine/time/DateTime.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;

TEST(DateTime, CalendarFieldsAcrossTheWholeRange) {
  struct Case {
    int y, mo, d, h, mi, s, ms;
    std::int64_t ticks;
    int dayOfWeek;
  };
  // Ticks are 100 ns long, so 250 ms adds 2,500,000 to the third row. The last row stops at .999
  // s, which leaves 9,999 of that millisecond's 10,000 ticks before MaxTicks.
  const Case cases[] = {
      {1, 1, 1, 0, 0, 0, 0, 0, 1},                                     // Monday
      {1970, 1, 1, 0, 0, 0, 0, DateTime::UnixEpochTicks, 4},           // Thursday
      {2000, 2, 29, 12, 30, 15, 250, 630'874'242'152'500'000, 2},      // leap day, Tuesday
      {9999, 12, 31, 23, 59, 59, 999, DateTime::MaxTicks - 9'999, 5},  // Friday
  };
  for (const Case& c : cases) {
    // FromParts returns an optional that is dereferenced unchecked here, so the table may hold
    // valid dates only.
    const DateTime value = *DateTime::FromParts(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
    EXPECT_EQ(value.Ticks(), c.ticks) << c.y;
    EXPECT_EQ(value.Year(), c.y);
    EXPECT_EQ(value.Month(), c.mo);
    EXPECT_EQ(value.Day(), c.d);
    EXPECT_EQ(value.Hour(), c.h);
    EXPECT_EQ(value.Minute(), c.mi);
    EXPECT_EQ(value.Second(), c.s);
    EXPECT_EQ(value.Millisecond(), c.ms);
    EXPECT_EQ(value.DayOfWeek(), c.dayOfWeek) << c.y;
  }
  // Impossible fields give an empty result and do not roll over: 2023 has no 29 February, and
  // neither year 0 nor month 13 exists.
  EXPECT_FALSE(DateTime::FromParts(2023, 2, 29));
  EXPECT_FALSE(DateTime::FromParts(0, 1, 1));
  EXPECT_FALSE(DateTime::FromParts(2024, 13, 1));
  EXPECT_EQ(DateTime::FromParts(2024, 12, 31)->DayOfYear(), 366);
}

TEST(DateTime, ArithmeticStopsAtTheEndsOfTheRange) {
  EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
  EXPECT_EQ(DateTime::MinValue().AddTicks(-1), DateTime::MinValue());
  // The constructor clamps as well, so a negative tick count becomes 0.
  EXPECT_EQ(DateTime(-5).Ticks(), 0);
  // This many seconds does not fit in a 64-bit tick count. The sum has to end at the limit instead
  // of wrapping round.
  EXPECT_EQ(DateTime::MinValue().AddSeconds(1e300), DateTime::MaxValue());
  // At ten million ticks per second this is -10^22 ticks, also beyond 64 bits, so it has to be
  // clamped in the same way.
  EXPECT_EQ(DateTime::FromUnixSeconds(-1'000'000'000'000'000), DateTime::MinValue());
  // A day the target month lacks becomes that month's last day: 31 January plus one month is 29
  // February in leap year 2024, and 29 February plus one year is 28 February 2025.
  EXPECT_EQ(DateTime::FromParts(2024, 1, 31)->AddMonths(1), *DateTime::FromParts(2024, 2, 29));
  EXPECT_EQ(DateTime::FromParts(2024, 2, 29)->AddYears(1), *DateTime::FromParts(2025, 2, 28));
  // Borrowing across years: twelve months back is March 2023, and three more give December 2022.
  EXPECT_EQ(DateTime::FromParts(2024, 3, 15)->AddMonths(-15), *DateTime::FromParts(2022, 12, 15));
  EXPECT_EQ(DateTime::FromParts(2024, 3, 15)->AddYears(100000), DateTime::MaxValue());
  EXPECT_EQ(DateTime::FromParts(2024, 3, 15)->AddMonths(-1000000), DateTime::MinValue());
}

TEST(DateTime, LocalConversionsFollowTheTimeZone) {
  // POSIX zone strings count hours west of UTC, so "CST-8" is eight hours ahead of it. 20:00 UTC
  // on the 7th therefore reads 04:00 on the 8th.
  meowt_test::TimeZoneScope zone("CST-8");
  const DateTime utc = *DateTime::FromParts(2025, 3, 7, 20, 0, 0, 0, DateTimeKind::Utc);
  const DateTime local = utc.ToLocalTime();
  EXPECT_EQ(local.Kind(), DateTimeKind::Local);
  EXPECT_EQ(local.Day(), 8);
  EXPECT_EQ(local.Hour(), 4);
  EXPECT_EQ(local.ToUniversalTime().Ticks(), utc.Ticks());
  EXPECT_EQ(local.LocalUtcOffset(), std::chrono::hours(8));
  EXPECT_EQ(utc.ToUnixSeconds(), 1741377600);
  EXPECT_EQ(DateTime::FromUnixSeconds(1741377600), utc);
  // No kind: ToLocalTime takes the reading as UTC, ToUniversalTime as local.
  EXPECT_EQ(utc.WithKind(DateTimeKind::None).ToLocalTime(), local);
  EXPECT_EQ(local.WithKind(DateTimeKind::None).ToUniversalTime(), utc);
}

TEST(DateTime, IsoTextRoundTrips) {
  meowt_test::TimeZoneScope zone("CST-8");
  // 1,200,000 ticks are 0.12 s. The text forms below drop the trailing zeros and show ".12".
  const DateTime utc = (*DateTime::FromParts(2025, 3, 7, 6, 5, 0) + DateTime::Duration(1'200'000)).WithKind(DateTimeKind::Utc);
  // The suffix carries the kind: Z for Utc, an offset for Local and nothing for None. This is what
  // lets parsing restore the kind along with the ticks.
  const struct {
    DateTime value;
    const char* text;
  } cases[] = {
      {utc, "2025-03-07T06:05:00.12Z"},
      {utc.ToLocalTime(), "2025-03-07T14:05:00.12+08:00"},
      {DateTime::MinValue(), "0001-01-01T00:00:00"},
      {DateTime::MaxValue(), "9999-12-31T23:59:59.9999999"},
      {DateTime(1, DateTimeKind::Utc), "0001-01-01T00:00:00.0000001Z"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value.ToIsoString(), c.text);
    const std::optional<DateTime> parsed = DateTime::ParseIso(c.text);
    ASSERT_TRUE(parsed) << c.text;
    EXPECT_EQ(parsed->Ticks(), c.value.Ticks()) << c.text;
    EXPECT_EQ(parsed->Kind(), c.value.Kind()) << c.text;
  }
  EXPECT_EQ(DateTime::ParseIso("2025-03-07")->Hour(), 0);
  EXPECT_EQ(DateTime::ParseIso("2025-03-07 14:05")->Minute(), 5);
  // A tick is the seventh decimal place, so the eighth and ninth digits are cut off. Rounding
  // would have given 1,234,568.
  EXPECT_EQ(DateTime::ParseIso("2025-03-07T06:05:00.123456789Z")->Ticks() % DateTime::TicksPerSecond, 1'234'567);
  // The offset may be written without its colon. 14:05 at +0800 is 06:05 in UTC.
  EXPECT_EQ(DateTime::ParseIso("2025-03-07T14:05:00+0800")->ToUniversalTime().Hour(), 6);
  // In turn: no text, single-digit fields, a day that does not exist, hour 25, a sign without an
  // offset, text after the Z, a point without digits, and year 0.
  for (const char* bad : {"", "2025-3-7", "2025-02-30", "2025-03-07T25:00", "2025-03-07T14:05:00+", "2025-03-07T14:05:00Zjunk",
                          "2025-03-07T14:05:00.", "0000-01-01"})
    EXPECT_FALSE(DateTime::ParseIso(bad)) << bad;
}

TEST(DateTime, CustomPatterns) {
  const DateTime value = *DateTime::FromParts(2025, 3, 7, 14, 5, 9, 40);
  EXPECT_EQ(value.Format("yyyy-MM-dd HH:mm"), "2025-03-07 14:05");
  EXPECT_EQ(value.Format("存档更新时间：yyyy-MM-dd HH:mm"), "存档更新时间：2025-03-07 14:05");
  // Single letters drop the leading zero, and h counts in twelve hours, so 14 prints as 2 with tt
  // giving PM.
  EXPECT_EQ(value.Format("d/M/yy h:m:s tt"), "7/3/25 2:5:9 PM");
  EXPECT_EQ(value.Format("dddd, MMMM d"), "Friday, March 7");
  // With 40 ms, fff pads to "040" while FFF trims to "04". A lone F sees only the first digit, 0,
  // and drops it together with the point before it.
  EXPECT_EQ(value.Format("ss.fff ss.FFF ss.F"), "09.040 09.04 09");
  // Quoted text is copied as it stands, and a backslash does the same for the one character after
  // it.
  EXPECT_EQ(value.Format("'yyyy' \\d"), "yyyy d");
}

}  // namespace
