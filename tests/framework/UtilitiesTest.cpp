// Text, time, list and display helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "PrefsTestScope.h"
#include "framework/util/ExtensionMethodList.h"
#include "framework/util/MethodExtension.h"
#include "framework/util/StringUtil.h"
#include "framework/util/TimeUtil.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using Framework::ExtensionMethodList;
using Framework::MethodExtension;
using Framework::StringUtil;
using Framework::TimeUtil;

// Surrounding whitespace and one leading sign are accepted. Overflow, hex, decimals, inner spaces
// and full-width digits give no value instead of a partial one.
TEST(StringUtil, IntegersParseLikeTheInvariantIntegerStyle) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;
  };
  // The minimum is spelled -2147483647 - 1 because the literal 2147483648 does not fit a 32-bit
  // int.
  const Case cases[] = {{"42", 42},
                        {" -7 ", -7},
                        {"+5", 5},
                        {"\t12\n", 12},
                        {"2147483647", 2147483647},
                        {"-2147483648", -2147483647 - 1},
                        {"2147483648", std::nullopt},
                        {"", std::nullopt},
                        {"-", std::nullopt},
                        {"1 2", std::nullopt},
                        {"0x10", std::nullopt},
                        {"１２", std::nullopt},
                        {"3.0", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(StringUtil::TryParseInt32(c.text), c.value) << c.text;
  EXPECT_EQ(StringUtil::TryParseInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
  EXPECT_FALSE(StringUtil::TryParseInt64("9223372036854775808"));
}

TEST(StringUtil, LengthsCountWideCharactersTwice) {
  EXPECT_EQ(StringUtil::StringLength("abc"), 3);
  EXPECT_EQ(StringUtil::StringLength("猫咪a"), 5);
  // The text is 8 columns wide. Two characters take 4 and a third would reach 6, past the limit of
  // 5; the dots are not counted against the limit.
  EXPECT_EQ(StringUtil::ClipString("猫咪喵喵", 5), "猫咪...");
  EXPECT_EQ(StringUtil::ClipString("short", 5), "short");
  EXPECT_EQ(StringUtil::ClipString("a😀b", 3), "a...") << "a surrogate pair is never cut in half";
  EXPECT_EQ(StringUtil::Trim("\u3000 猫 \t"), "猫");
  // An unpaired surrogate becomes U+FFFD. The literal is split because a hex escape swallows every
  // hex digit that follows, and b is one; the UTF-8 case below is split for the same reason.
  EXPECT_EQ(StringUtil::Utf16ToUtf8(u"a\xD800"
                                    "b"),
            "a\uFFFDb");
  EXPECT_EQ(StringUtil::Utf8ToUtf16("a\xC0"
                                    "b"),
            u"a\uFFFDb");
}

TEST(StringUtil, SmallHelpers) {
  EXPECT_TRUE(StringUtil::IsNumberID("1001"));
  // An empty string passes, as it contains no character that is not a digit.
  EXPECT_TRUE(StringUtil::IsNumberID(""));
  EXPECT_FALSE(StringUtil::IsNumberID("10a1"));
  EXPECT_TRUE(StringUtil::QuickValidate("^[0-9]{4}$", "9001"));
  EXPECT_FALSE(StringUtil::QuickValidate("([", "x")) << "a bad pattern is logged, not thrown";
  EXPECT_EQ(StringUtil::FiltrationString("a1b2", "[0-9]"), "ab");
  // When nothing is left after filtering, a fixed placeholder text is returned.
  EXPECT_EQ(StringUtil::FiltrationString("123", "[0-9]"), "未知");
  EXPECT_EQ(StringUtil::ReplaceString("a-b-c", "-", "+"), "a+b+c");
  // Matches are counted without overlap: "aa" fits into "aaaa" twice, not three times.
  EXPECT_EQ(StringUtil::GetStrCount("aaaa", "aa"), 2);
  EXPECT_EQ(StringUtil::GetLastIndexOf("a_b_c", "_"), 3);
  EXPECT_EQ(StringUtil::GetLastIndexOf("abc", "_"), -1);
  EXPECT_EQ(StringUtil::md5(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(StringUtil::md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
  // The short form is the middle 16 of the 32 hex digits, without the first and last eight.
  EXPECT_EQ(StringUtil::Get16Md5Str("abc"), "3cd24fb0d6963f7d");
  struct Case {
    std::int64_t num;
    const char* text;
  };
  // The single decimal is cut, not rounded, so 1299 gives 1.2k and 999999 stays at 999.9k. A zero
  // decimal is dropped, and negative numbers are not shortened.
  for (const Case& c : {Case{999, "999"}, Case{1000, "1k"}, Case{1250, "1.2k"}, Case{1299, "1.2k"}, Case{999999, "999.9k"},
                        Case{1000000, "1m"}, Case{2560000, "2.5m"}, Case{-5000, "-5000"}})
    EXPECT_EQ(StringUtil::GetNumKMStr(c.num), c.text) << c.num;
}

TEST(TimeUtil, DurationsAndDays) {
  // 3725 = 1 * 3600 + 2 * 60 + 5. The hours part appears only when there is one, and zero is shown
  // as one second.
  EXPECT_EQ(TimeUtil::SecondsToString(3725), "01:02:05");
  EXPECT_EQ(TimeUtil::SecondsToString(59), "00:59");
  EXPECT_EQ(TimeUtil::SecondsToString(61), "01:01");
  EXPECT_EQ(TimeUtil::SecondsToString(0), "00:01");

  const DateTime a = *DateTime::FromParts(2025, 3, 7, 23, 0, 0);
  // From 23:00, two hours lead to 01:00 the next day. With false, only full 24-hour spans count,
  // giving 0; with true, calendar dates are compared, giving 1.
  EXPECT_EQ(TimeUtil::DateDiffDays(a, a.AddHours(2), false), 0);
  EXPECT_EQ(TimeUtil::DateDiffDays(a, a.AddHours(2), true), 1);
  EXPECT_EQ(TimeUtil::DateDiffDays(a.AddDays(3.5), a, false), 3) << "the later minus the earlier";

  // 2025-03-07 15:59:59 UTC is 23:59:59 in UTC+8; a second later it is the next day there.
  EXPECT_TRUE(TimeUtil::IsMoreThanOneDay(1741363199, 1741363199 - 3600));
  // Go by the results, not the name: two stamps an hour apart on the same UTC+8 day give true,
  // while this pair, one second apart across midnight, gives false.
  EXPECT_FALSE(TimeUtil::IsMoreThanOneDay(1741363199, 1741363200));
  EXPECT_EQ(*TimeUtil::TimeConvertToTUCStamp(2025, 3, 7, 20, 0, 0), 1741377600);
  // An impossible date yields an empty optional and is not rolled over into March.
  EXPECT_FALSE(TimeUtil::TimeConvertToTUCStamp(2025, 2, 30, 0, 0, 0));
  EXPECT_EQ(TimeUtil::TimeStampConvertToUTCDateTime(1741377600).Kind(), DateTimeKind::Utc);
}

TEST(TimeUtil, TheGameClockDrivesNow) {
  // POSIX zone strings count westwards, so CST-8 means UTC+8. The clock below returns local time,
  // 04:00 on 8 March, and TimeUtil must turn it back into 20:00 UTC.
  meowt_test::TimeZoneScope zone("CST-8");
  const DateTime utc = *DateTime::FromParts(2025, 3, 7, 20, 0, 0, 0, DateTimeKind::Utc);
  TimeUtil::SetGameClock([utc] { return utc.ToLocalTime(); });
  EXPECT_EQ(TimeUtil::GetCurrentUTCTimestamp(), 1741377600);
  EXPECT_EQ(TimeUtil::GetUniversalDataTime().Kind(), DateTimeKind::Utc);
  // A stamp 86400 s before the game clock gives true and the clock's own moment gives false, so
  // the result does not mean what the name suggests.
  EXPECT_TRUE(TimeUtil::UtcSameDay(1741377600 - 86400));
  EXPECT_FALSE(TimeUtil::UtcSameDay(1741377600));
  EXPECT_EQ(TimeUtil::QuarterOfCurrent(), 1);
  // The clock is shared state, so it is reset to real time for later tests. The check below allows
  // 5 s because the two sides read the time separately.
  TimeUtil::SetGameClock(nullptr);
  EXPECT_LT(std::abs(TimeUtil::GetCurrentUTCTimestamp() - DateTime::UtcNow().ToUnixSeconds()), 5);
}

TEST(TimeUtil, Calendar) {
  const DateTime d = *DateTime::FromParts(2024, 2, 10, 8, 30, 0);
  EXPECT_EQ(TimeUtil::GetDateYmd(d), "2024-02-10");
  EXPECT_EQ(TimeUtil::GetDateYmdHms(d), "2024-02-10 08:30:00");
  // 2024 is a leap year, so February has 29 days here and in the two month checks below.
  EXPECT_EQ(TimeUtil::GetDateCurMonthDays(d), 29);
  EXPECT_EQ(TimeUtil::MonthOfLastDay(d), *DateTime::FromParts(2024, 2, 29));
  EXPECT_EQ(TimeUtil::YearOfLastDay(d), *DateTime::FromParts(2024, 12, 31));
  EXPECT_EQ(TimeUtil::AllDatesInAMonth(d).size(), 29u);
  EXPECT_EQ(TimeUtil::QuarterOfDate(*DateTime::FromParts(2024, 10, 1)), 4);
  // 2024-01-01 was a Monday: 6 January (Saturday) ends week 1, 7 January starts week 2.
  EXPECT_EQ(TimeUtil::WeekOfTotalWeeks(*DateTime::FromParts(2024, 1, 6)), 1);
  EXPECT_EQ(TimeUtil::WeekOfTotalWeeks(*DateTime::FromParts(2024, 1, 7)), 2);
  EXPECT_TRUE(TimeUtil::IsTime("2024-02-10 08:30"));
  EXPECT_FALSE(TimeUtil::IsTime("08:30 tomorrow"));
}

TEST(ExtensionMethodList, ListHelpers) {
  std::vector<int> list = {1, 2, 3, 4, 5, 6};
  ExtensionMethodList::Shuffle(list);
  // The shuffled order is random, so only the contents can be compared, through a sorted copy.
  std::vector<int> sorted = list;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));

  const std::vector<int> positions = ExtensionMethodList::RandomIndexList(list, 4);
  // Putting the positions into a set shows that none repeats. Asking for 10 out of 6 is capped at
  // 6.
  EXPECT_EQ(std::set<int>(positions.begin(), positions.end()).size(), 4u);
  EXPECT_EQ(ExtensionMethodList::RandomIndexList(list, 10).size(), 6u);
  std::vector<int> empty;
  EXPECT_EQ(ExtensionMethodList::RandomIndex(empty), -1);
  // An empty list yields a default value, not an error. The flag removes the picked item, which is
  // why the one-element list ends up empty.
  EXPECT_EQ(ExtensionMethodList::RandomItem(empty, true), 0);
  std::vector<int> one = {9};
  EXPECT_EQ(ExtensionMethodList::RandomItem(one, true), 9);
  EXPECT_TRUE(one.empty());

  EXPECT_EQ(ExtensionMethodList::Combination(std::vector<char>{'a', 'b', 'c', 'd'}, 2),
            (std::vector<std::vector<char>>{{'a', 'b'}, {'a', 'c'}, {'a', 'd'}, {'b', 'c'}, {'b', 'd'}, {'c', 'd'}}));
  // Choosing none gives one empty combination, while choosing more than there are gives no
  // combination at all.
  EXPECT_EQ(ExtensionMethodList::Combination(std::vector<int>{1, 2}, 0).size(), 1u);
  EXPECT_TRUE(ExtensionMethodList::Combination(std::vector<int>{1, 2}, 3).empty());

  std::vector<std::string> words = {"ccc", "b", "aa", "a", "猫"};
  ExtensionMethodList::Sort(words, true);
  // Shorter strings come first and ties go by text. Length is counted in characters: by its three
  // UTF-8 bytes, 猫 would sort after "aa".
  EXPECT_EQ(words, (std::vector<std::string>{"a", "b", "猫", "aa", "ccc"}));
  ExtensionMethodList::Sort(words, false);
  EXPECT_EQ(words.front(), "ccc");
  // Two narrow letters plus one wide character counted twice make 2 + 2 = 4.
  EXPECT_EQ(ExtensionMethodList::Total({"ab", "猫"}, true), 4);
}

TEST(MethodExtension, NumbersForDisplay) {
  std::string text;
  MethodExtension::ShowCurrency(text, 1234567, false);
  EXPECT_EQ(text, "1,234,567");
  MethodExtension::ShowCurrency(text, 50, true);
  EXPECT_EQ(text, "+50");
  MethodExtension::ShowCurrency(text, -1234, true);
  EXPECT_EQ(text, "-1,234");
  // With three arguments the last flag asks for the plus sign. With four, the plus sign moves to
  // the last flag and the number is shortened with a capital K, though 999 stays below that step.
  MethodExtension::ShowCurrency(text, 1234, true, false);
  EXPECT_EQ(text, "1.2K");
  MethodExtension::ShowCurrency(text, 12000, true, true);
  EXPECT_EQ(text, "+12K");
  MethodExtension::ShowCurrency(text, 999, true, false);
  EXPECT_EQ(text, "999");
  MethodExtension::ShowNum(text, 7, true);
  EXPECT_EQ(text, "+7");
  EXPECT_EQ(MethodExtension::ToMonthString(*DateTime::FromParts(2024, 9, 1), false), "September");
  // A local type shows that IsInRange needs only x and y members. A coordinate equal to the first
  // argument's is in range; a negative one is not.
  struct P {
    int x, y;
  };
  EXPECT_TRUE(MethodExtension::IsInRange(P{3, 3}, P{3, 0}));
  EXPECT_FALSE(MethodExtension::IsInRange(P{3, 3}, P{-1, 0}));
}

}  // namespace
