// Records to JSON and back: the exact text written, and lenient reading of saved text.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "PrefsTestScope.h"
#include "TestRecords.h"
#include "engine/core/Log.h"
#include "framework/data/SettingState.h"
#include "framework/json/JsonUtil.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::LogCapture;
using engine::LogLevel;
using Framework::JsonUtil;
using namespace meowt_test;

// The result of FromParts is dereferenced unchecked, so the parts passed in must form a real date.
DateTime Utc(int y, int mo, int d, int h, int mi, int s) { return *DateTime::FromParts(y, mo, d, h, mi, s, 0, DateTimeKind::Utc); }

// The texts are compared character for character, so renaming or reordering a member, or changing
// its default, breaks these checks as well as the reading of text saved earlier under the old
// names.
TEST(JsonWriter, RecordsAreCompactInDeclarationOrder) {
  EXPECT_EQ(JsonUtil::SerializeObjToJson(Framework::SettingState{}), R"({"m_MusicState":true,"m_SoundState":true,"m_VibrateState":true})");
  EXPECT_EQ(JsonUtil::SerializeObjToJson(CombatProgress{}),
            R"({"m_GameLevel":1,"m_GameShowLevel":1,"m_LevelLoop":1,"m_ClearCount":1,"m_ShuffleCount":1,"m_GrabCount":1,"m_FlipCount":1})");
  // The start time defaults to DateTime::MaxValue(), which needs all seven fractional digits and,
  // having no kind, gets no zone suffix.
  EXPECT_EQ(JsonUtil::SerializeObjToJson(AdReward{}),
            R"({"m_RewardedVideoCount":0,"m_StartTime":"9999-12-31T23:59:59.9999999","IsGetReward":false})");
  EXPECT_EQ(JsonUtil::SerializeObjToJson(Reservations{{"1001", "1002"}, {}}), R"({"m_ClickIds":["1001","1002"],"m_RewardIds":[]})");
  // Zero in a floating-point member is still written as 0.0, an enumeration as its number, and an
  // empty optional or shared pointer as null instead of being left out.
  EXPECT_EQ(JsonUtil::SerializeObjToJson(KitchenSink{}),
            R"({"m_Flag":false,"m_Int":0,"m_Long":0,"m_Float":0.0,"m_Double":0.0,"m_Text":"","m_Colour":1,)"
            R"("m_When":"0001-01-01T00:00:00","m_Numbers":[],"m_Names":[],"m_Paws":[],"m_Counts":{},"m_IntDic":{},)"
            R"("m_Front":{"m_Toes":4,"m_Tag":"x"},"m_Spare":null,"m_Shared":null})");
  const CombatProgress* absent = nullptr;
  // A null pointer becomes the word null as text but an empty vector as bytes, so a caller of the
  // byte form must test for emptiness.
  EXPECT_EQ(JsonUtil::SerializeObjToJson(absent), "null");
  EXPECT_TRUE(JsonUtil::SerializeObjToBytes(absent).empty());
}

// Gives nearly every member a value that a careless writer would spoil. m_Front is left alone on
// purpose of contrast: its default, 4 and x, shows up in the expected text.
KitchenSink FilledSink() {
  KitchenSink sink;
  sink.m_Flag = true;
  sink.m_Int = std::numeric_limits<std::int32_t>::min();
  sink.m_Long = 9007199254740993;  // 2^53 + 1: no detour through a double
  sink.m_Float = 0.1f;
  sink.m_Double = 1e300;
  sink.m_Text = "say \"hi\"\n\t\\ 猫\x01\x7f";
  sink.m_Colour = Colour::Blue;
  // The parts stop at whole seconds, so the fraction is added as ticks: at 10,000,000 ticks a
  // second, 1234567 ticks are written as .1234567.
  sink.m_When = DateTime(Utc(2025, 3, 7, 14, 5, 0).Ticks() + 1234567, DateTimeKind::Utc);
  sink.m_Numbers = {1, -2};
  sink.m_Names = {"a", ""};
  sink.m_Paws = {Paw{1, "p"}};
  // Both maps are filled out of order, while the expected text has a before b and 3 before 12. The
  // second pair shows that integer keys sort as numbers, since as text 12 would come before 3.
  sink.m_Counts = {{"b", 2}, {"a", 1}};
  sink.m_IntDic = {{12, 1}, {3, 7}};
  sink.m_Spare = Paw{5, "s"};
  sink.m_Shared = std::make_shared<Paw>(Paw{6, "z"});
  return sink;
}

TEST(JsonWriter, EveryKindOfValue) {
  EXPECT_EQ(JsonUtil::SerializeObjToJson(FilledSink()),
            R"({"m_Flag":true,"m_Int":-2147483648,"m_Long":9007199254740993,"m_Float":0.1,"m_Double":1e+300,)"
            R"("m_Text":"say \"hi\"\n\t\\ 猫\u0001)"
            "\x7f"
            R"(","m_Colour":7,"m_When":"2025-03-07T14:05:00.1234567Z",)"
            R"("m_Numbers":[1,-2],"m_Names":["a",""],"m_Paws":[{"m_Toes":1,"m_Tag":"p"}],"m_Counts":{"a":1,"b":2},)"
            R"("m_IntDic":{"3":7,"12":1},"m_Front":{"m_Toes":4,"m_Tag":"x"},"m_Spare":{"m_Toes":5,"m_Tag":"s"},)"
            R"("m_Shared":{"m_Toes":6,"m_Tag":"z"}})");
}

TEST(JsonWriter, NumbersAndStringsInInvariantForm) {
  struct Case {
    float value;
    const char* text;
  };
  // The cases lie on both sides of the switch to exponent form: 0.000015 and 100000000.0 stay
  // plain, 1e-06 and 1e+15 do not. Whole numbers keep their .0, the sign of negative zero
  // survives, and NaN and infinity are quoted because JSON has no number for them.
  const Case floats[] = {{1.0f, "1.0"},
                         {-0.0f, "-0.0"},
                         {100000000.0f, "100000000.0"},
                         {0.000015f, "0.000015"},
                         {1e-6f, "1e-06"},
                         {1e15f, "1e+15"},
                         {3.4028235e38f, "3.4028235e+38"},
                         {std::numeric_limits<float>::quiet_NaN(), "\"NaN\""},
                         {-std::numeric_limits<float>::infinity(), "\"-Infinity\""}};
  for (const Case& c : floats) EXPECT_EQ(JsonUtil::SerializeObjToJson(c.value), c.text) << c.text;
  EXPECT_EQ(JsonUtil::SerializeObjToJson(0.1), "0.1");
  // The smallest 64-bit value has no positive counterpart, so a writer that negated it before
  // producing digits would overflow.
  EXPECT_EQ(JsonUtil::SerializeObjToJson(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
  // Line separators and broken UTF-8 never reach the text raw.
  EXPECT_EQ(JsonUtil::SerializeObjToJson(std::string("a\u2028b\u0085\xff")), "\"a\\u2028b\\u0085\xEF\xBF\xBD\"");
}

TEST(JsonWriter, DateTimesCarryTheirKind) {
  // POSIX zone strings count the other way round: CST-8 means eight hours ahead of UTC, so 06:05
  // UTC becomes 14:05+08:00.
  TimeZoneScope zone("CST-8");
  const DateTime utc = Utc(2025, 3, 7, 6, 5, 0);
  EXPECT_EQ(JsonUtil::SerializeObjToJson(utc), "\"2025-03-07T06:05:00Z\"");
  EXPECT_EQ(JsonUtil::SerializeObjToJson(utc.ToLocalTime()), "\"2025-03-07T14:05:00+08:00\"");
  // WithKind changes the label and not the ticks, so the hour stays 6 and the suffix disappears.
  // The added 5,000,000 ticks are half a second, written as .5 without trailing zeros.
  EXPECT_EQ(JsonUtil::SerializeObjToJson(utc.WithKind(DateTimeKind::None).AddTicks(5'000'000)), "\"2025-03-07T06:05:00.5\"");
  TimeZoneScope west("XYZ5");  // UTC-5
  EXPECT_EQ(JsonUtil::SerializeObjToJson(utc.ToLocalTime()), "\"2025-03-07T01:05:00-05:00\"");
}

TEST(JsonReader, RoundTripsEveryKind) {
  const std::string text = JsonUtil::SerializeObjToJson(FilledSink());
  const std::optional<KitchenSink> read = JsonUtil::DeserializeJsonToObj<KitchenSink>(text);
  ASSERT_TRUE(read);
  // Writing the copy again and comparing texts covers every listed member in one check: a value
  // lost while reading would come out as its default.
  EXPECT_EQ(JsonUtil::SerializeObjToJson(*read), text);
  EXPECT_EQ(read->m_When.Kind(), DateTimeKind::Utc);
  const std::vector<std::uint8_t> bytes = JsonUtil::SerializeObjToBytes(FilledSink());
  EXPECT_EQ(JsonUtil::SerializeObjToJson(*JsonUtil::DeserializeBytesToObj<KitchenSink>(bytes)), text);
}

TEST(JsonReader, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
  LogCapture log;
  // The unknown member holds nested arrays and an object, so skipping it means consuming the whole
  // value. m_FlipCount stands after it to show that reading resumes at the right place.
  const auto read = JsonUtil::DeserializeJsonToObj<CombatProgress>(
      R"({"m_GameLevel":5,"unknown":{"deep":[1,[2,{"x":null}]]},"m_FlipCount":9,"m_GameShowLevel":null})");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->m_GameLevel, 5);
  EXPECT_EQ(read->m_FlipCount, 9);
  EXPECT_EQ(read->m_GameShowLevel, 1) << "null leaves a plain member at its default";
  EXPECT_EQ(read->m_ClearCount, 1);
  // Neither an unknown name nor a null counts as an error, so text saved with other members loads
  // without noise in the log.
  EXPECT_TRUE(log.Entries().empty());

  const auto empty = JsonUtil::DeserializeJsonToObj<AdReward>("{}");
  ASSERT_TRUE(empty);
  // An empty object is still a record, made up of defaults, whereas empty text gives no record at
  // all.
  EXPECT_EQ(empty->m_StartTime, DateTime::MaxValue());
}

TEST(JsonReader, NamesMatchExactlyFirstThenIgnoringCase) {
  EXPECT_EQ(JsonUtil::DeserializeJsonToObj<CombatProgress>(R"({"M_GAMELEVEL":6})")->m_GameLevel, 6);
  // With both spellings present, the exactly named member decides: the result is 7, not the 2 of
  // the lower-case one.
  EXPECT_EQ(JsonUtil::DeserializeJsonToObj<CombatProgress>(R"({"m_gamelevel":2,"m_GameLevel":7})")->m_GameLevel, 7);
}

TEST(JsonReader, AMemberOfTheWrongKindKeepsItsDefaultAndIsLogged) {
  struct Case {
    const char* text;
    const char* path;
  };
  // The four values fail in different ways: text, a number above the 32-bit limit of 2147483647, a
  // fraction, and an array. The valid m_GrabCount behind each one shows that a bad member does not
  // stop the rest from being read.
  const Case cases[] = {
      {R"({"m_GameLevel":"five","m_GrabCount":3})", "CombatProgress.m_GameLevel"},
      {R"({"m_GameLevel":3000000000,"m_GrabCount":3})", "CombatProgress.m_GameLevel"},
      {R"({"m_GameLevel":2.5,"m_GrabCount":3})", "CombatProgress.m_GameLevel"},
      {R"({"m_GameLevel":[1],"m_GrabCount":3})", "CombatProgress.m_GameLevel"},
  };
  for (const Case& c : cases) {
    // A capture for each case keeps a message logged by an earlier one from satisfying this check.
    LogCapture log;
    const auto read = JsonUtil::DeserializeJsonToObj<CombatProgress>(c.text);
    ASSERT_TRUE(read) << c.text;
    EXPECT_EQ(read->m_GameLevel, 1) << c.text;
    EXPECT_EQ(read->m_GrabCount, 3) << c.text;
    EXPECT_TRUE(log.Contains(c.path)) << c.text;
  }
  // 2.0 has a fraction of zero, so it is accepted as the integer 2, unlike 2.5 above.
  EXPECT_EQ(JsonUtil::DeserializeJsonToObj<CombatProgress>(R"({"m_GameLevel":2.0})")->m_GameLevel, 2);

  LogCapture log;
  // Several members are wrong in one text, and m_Int comes last to prove that reading got past
  // them all.
  const auto sink = JsonUtil::DeserializeJsonToObj<KitchenSink>(
      R"({"m_Numbers":[1,"2"],"m_Paws":[{"m_Toes":"x","m_Tag":"t"}],"m_When":"yesterday","m_Colour":"Blue","m_Int":1})");
  ASSERT_TRUE(sink);
  EXPECT_TRUE(sink->m_Numbers.empty()) << "a list with a bad element keeps its default as a whole";
  ASSERT_EQ(sink->m_Paws.size(), 1u) << "an error inside a nested record stays inside it";
  EXPECT_EQ(sink->m_Paws[0].m_Toes, 4);
  EXPECT_EQ(sink->m_Paws[0].m_Tag, "t");
  EXPECT_EQ(sink->m_When, DateTime::MinValue());
  EXPECT_EQ(sink->m_Colour, Colour::Blue) << "enumerations also read by name";
  EXPECT_EQ(sink->m_Int, 1);
  // List positions in the logged path count from zero, so the quoted 2, the second element, is
  // reported as [1]. A fault inside a nested record is reported by its route from the outermost
  // type.
  EXPECT_TRUE(log.Contains("KitchenSink.m_Numbers[1]"));
  EXPECT_TRUE(log.Contains("KitchenSink.m_Paws[0].m_Toes"));
  EXPECT_TRUE(log.Contains("KitchenSink.m_When"));
}

TEST(JsonReader, TextThatHoldsNoRecord) {
  struct Case {
    const char* text;
    bool logged;
  };
  // The flag separates absence from damage. Blank text, null and a lone byte-order mark give no
  // record silently; a value of another kind, a cut-off object, trailing text or single quotes
  // give no record and a log entry.
  const Case cases[] = {{"", false},           {"  \n", false},   {"null", false},        {" null ", false},
                        {"[1,2]", true},       {"5", true},       {"\"text\"", true},     {"{\"m_GameLevel\":", true},
                        {"{} trailing", true}, {"{'a':1}", true}, {"\xEF\xBB\xBF", false}};
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_FALSE(JsonUtil::DeserializeJsonToObj<CombatProgress>(c.text)) << c.text;
    EXPECT_EQ(!log.Entries().empty(), c.logged) << c.text;
  }
  EXPECT_FALSE(JsonUtil::DeserializeBytesToObj<CombatProgress>({}));
}

TEST(JsonReader, DateTimesReadWithTheirKind) {
  TimeZoneScope zone("CST-8");
  // The star is applied without a check, so this helper is only for text that does parse.
  const auto read = [](const char* text) { return *JsonUtil::DeserializeJsonToObj<DateTime>(text); };
  EXPECT_EQ(read("\"2025-03-07T14:05:00Z\"").Kind(), DateTimeKind::Utc);
  EXPECT_EQ(read("\"2025-03-07T14:05:00.5\"").Kind(), DateTimeKind::None);
  // The remainder isolates the fraction of a second: .5 is 5,000,000 of the 10,000,000 ticks.
  EXPECT_EQ(read("\"2025-03-07T14:05:00.5\"").Ticks() % DateTime::TicksPerSecond, 5'000'000);
  // 01:05 at five hours behind UTC is 06:05 UTC, which the local zone shows as 14:05.
  const DateTime offset = read("\"2025-03-07T01:05:00-05:00\"");
  EXPECT_EQ(offset.Kind(), DateTimeKind::Local);
  EXPECT_EQ(offset.Hour(), 14) << "the instant, seen in the local zone (UTC+8)";
  // The written offset equals the local one, so the local time is the written time itself, the
  // largest value there is. The conversion must reach it without overflowing.
  EXPECT_EQ(read("\"9999-12-31T23:59:59.9999999+08:00\""), DateTime::MaxValue());
}

TEST(JsonReader, DamagedUtf8CostsOnlyTheDamagedCharacter) {
  LogCapture log;
  // The byte 0xFF cannot occur in UTF-8. It is replaced by the three bytes of U+FFFD, while the
  // letters around it and the other member stay as they are.
  const auto read = JsonUtil::DeserializeJsonToObj<Paw>(
      "{\"m_Toes\":3,\"m_Tag\":\"Mi\xff"
      "mi\"}");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->m_Toes, 3);
  EXPECT_EQ(read->m_Tag, "Mi\xEF\xBF\xBDmi");
  EXPECT_TRUE(log.Contains("not valid UTF-8"));
}

TEST(JsonReader, NestingIsBounded) {
  // A record that holds a list of its own type lets the text nest to whatever depth the test
  // wants.
  struct Tree {
    std::vector<Tree> m_Kids;
    MEOWT_RECORD(Tree, MEOWT_FIELD(m_Kids));
  };
  // The 5000 openings are matched by 5000 closings, so the text is well-formed JSON and its depth
  // is the only thing to complain about.
  std::string deep;
  for (int i = 0; i < 5000; ++i) deep += "{\"m_Kids\":[";
  for (int i = 0; i < 5000; ++i) deep += "]}";
  LogCapture log;
  const auto read = JsonUtil::DeserializeJsonToObj<Tree>(deep);
  // Passing the limit counts as an error inside the record, so the outermost one is still
  // returned.
  ASSERT_TRUE(read);
  EXPECT_TRUE(log.Contains("nested too deeply"));
}

TEST(JsonFields, AreListedInDeclarationOrder) {
  EXPECT_TRUE(Framework::JsonFieldsInDeclarationOrder<Framework::SettingState>());
  EXPECT_TRUE(Framework::JsonFieldsInDeclarationOrder<CombatProgress>());
  EXPECT_TRUE(Framework::JsonFieldsInDeclarationOrder<AdReward>());
  EXPECT_TRUE(Framework::JsonFieldsInDeclarationOrder<Reservations>());
  EXPECT_TRUE(Framework::JsonFieldsInDeclarationOrder<KitchenSink>());
  // Its fields are listed in the reverse of their declaration, which proves that the check can
  // fail; without it, a function that just returned true would pass.
  struct Swapped {
    int m_A = 0;
    int m_B = 0;
    MEOWT_RECORD(Swapped, MEOWT_FIELD(m_B), MEOWT_FIELD(m_A));
  };
  EXPECT_FALSE(Framework::JsonFieldsInDeclarationOrder<Swapped>());
}

TEST(JsonFiles, ReplaceAtomicallyAndReportMissingFiles) {
  TempDir dir;
  const std::string path = (dir.path / "game_main_save_data").string();
  ASSERT_TRUE(JsonUtil::WriteObjToFile(path, CombatProgress{}));
  // The second write lands on an existing file, so reading 4 back shows that the old content was
  // replaced.
  ASSERT_TRUE(JsonUtil::WriteObjToFile(path, CombatProgress{4, 4, 1, 1, 1, 1, 1}));
  EXPECT_EQ(JsonUtil::ReadObjFromFile<CombatProgress>(path)->m_GameLevel, 4);
  // The distance to the default-constructed end iterator is the number of directory entries, and 1
  // is the saved file itself.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 1) << "no side file is left behind";

  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the next line reads it.
  std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBF{\"m_GameLevel\":8}";
  EXPECT_EQ(JsonUtil::ReadObjFromFile<CombatProgress>(path)->m_GameLevel, 8) << "a byte-order mark is skipped";

  LogCapture log;
  const std::string missing = (dir.path / "nope").string();
  EXPECT_FALSE(JsonUtil::ReadObjFromFile<CombatProgress>(missing));
  EXPECT_TRUE(log.Has(LogLevel::Error, "The file at path " + missing + " does not exist."));
}

}  // namespace
