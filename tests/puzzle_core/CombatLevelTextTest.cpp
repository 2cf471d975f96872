/*
 * Pins the text form of puzzle levels. CombatTool::Serialize turns a CombatData into compact JSON
 * and CombatTool::Deserialize reads it back as an optional. Reading has three outcomes here: gaps
 * filled with defaults and nothing logged, bad guide tags dropped with an error while the level
 * still loads, or no level and one error. CombatDataGroup carries such level strings through its
 * own ToText and Parse. A LogCollector has to be alive before the call whose errors are counted,
 * because it gathers them through the global log hook.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCollector.h"
#include "puzzle/core/CombatTool.h"

namespace meowt {
namespace {

// Negative coordinates and the differing directions 0, 3 and 1 make a lost sign or two swapped
// fields show up in the exact text comparison.
CombatData SampleLevel() {
  CombatData data;
  data.m_GameID = 7;
  data.m_GameCatDataLists = {{FixRectInt(-1, 0, 1, 2), 0}, {FixRectInt(0, 2, 2, 1), 3}, {FixRectInt(-20, 19, 2, 1), 1}};
  return data;
}

TEST(CombatLevelText, SerializesTheCompactFormAndReadsItBack) {
  const std::string text = CombatTool::Serialize(SampleLevel());
  // Member order and the absence of spaces are part of the contract. The sample has no guide tags,
  // and then m_GuideTags is left out altogether rather than written as an empty list.
  EXPECT_EQ(text, R"({"m_GameID":7,"m_GameCatDataLists":[)"
                  R"({"m_Bounds":{"x":-1,"y":0,"width":1,"height":2},"m_Dir":0},)"
                  R"({"m_Bounds":{"x":0,"y":2,"width":2,"height":1},"m_Dir":3},)"
                  R"({"m_Bounds":{"x":-20,"y":19,"width":2,"height":1},"m_Dir":1}]})");
  const std::optional<CombatData> back = CombatTool::Deserialize(text);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, SampleLevel());
  // Unlike the guide tags, a zero id and an empty cat list are still written.
  EXPECT_EQ(CombatTool::Serialize(CombatData{}), R"({"m_GameID":0,"m_GameCatDataLists":[]})");
}

TEST(CombatLevelText, ReadsLenientlyWhereMembersAreMissingOrUnknown) {
  struct Case {
    const char* name;
    const char* text;
    CombatData expected;
  };
  // Absent numbers read as 0, so {"x":3,"height":2} becomes the rectangle (3, 0, 0, 2). Reading
  // accepts that zero width; shape rules are no part of parsing.
  const std::vector<Case> cases = {
      {"empty object", "{}", CombatData{}},
      {"no cat list", R"({"m_GameID":12})", CombatData{12, {}}},
      {"cat without bounds", R"({"m_GameCatDataLists":[{"m_Dir":2}]})", CombatData{0, {{FixRectInt(), 2}}}},
      {"bounds missing fields", R"({"m_GameCatDataLists":[{"m_Bounds":{"x":3,"height":2}}]})",
       CombatData{0, {{FixRectInt(3, 0, 0, 2), 0}}}},
      {"unknown members ignored",
       R"({"extra":[1,{"a":null}],"m_GameID":4,"m_GameCatDataLists":[{"m_Bounds":{"x":1,"y":1,"width":1,"height":2,"z":9},"m_Dir":1,"skin":"x"}]})",
       CombatData{4, {{FixRectInt(1, 1, 1, 2), 1}}}},
      {"whole numbers with a fraction part", R"({"m_GameID":3.0})", CombatData{3, {}}},
      {"spaces and line breaks", " {\n \"m_GameID\" : 9 \n} ", CombatData{9, {}}},
  };
  testing::LogCollector log;
  for (const Case& c : cases) {
    const std::optional<CombatData> data = CombatTool::Deserialize(c.text);
    ASSERT_TRUE(data.has_value()) << c.name;
    EXPECT_EQ(*data, c.expected) << c.name;
  }
  // One collector spans all the cases, so a default filled in must not even log.
  EXPECT_TRUE(log.errors.empty());
}

// The tutorial's guide tags travel with the level; a bad tag is logged and left out, and the
// level still loads (the tutorial then passes the step that wanted the tag).
TEST(CombatLevelText, GuideTagsRoundTripAndABadOneIsLeftOutOfALevelThatStillLoads) {
  // The sample has three cats, so index 2 is the highest one a tag may name.
  CombatData tagged = SampleLevel();
  tagged.m_GuideTags = {{"first", 0}, {"second", 2}};
  const std::string text = CombatTool::Serialize(tagged);
  // The leading comma and the closing brackets pin the tags as the last member of the level
  // object.
  EXPECT_NE(text.find(R"(,"m_GuideTags":[{"m_Tag":"first","m_CatIndex":0},{"m_Tag":"second","m_CatIndex":2}]})"), std::string::npos);
  EXPECT_EQ(CombatTool::Deserialize(text), tagged);
  EXPECT_EQ(tagged.GuideTagOf(2), "second");
  // A cat without a tag answers with an empty string, not with a failure.
  EXPECT_EQ(tagged.GuideTagOf(1), "");

  // Two cats make 0 and 1 the valid indexes, so the index 2 used below is the first one past the
  // end.
  const std::string cats = R"("m_GameCatDataLists":[{"m_Dir":0},{"m_Dir":1}])";
  struct Case {
    const char* name;
    std::string tags;
    std::vector<CombatGuideTag> kept;
  };
  // Entries are judged one at a time: a bad one goes and its good neighbours stay. Where a tag or
  // a cat occurs twice, the earlier entry wins.
  const std::vector<Case> cases = {
      {"not an array", R"({"first":0})", {}},
      {"index past the cats", R"([{"m_Tag":"first","m_CatIndex":2},{"m_Tag":"second","m_CatIndex":1}])", {{"second", 1}}},
      {"negative index", R"([{"m_Tag":"first","m_CatIndex":-1}])", {}},
      {"index as text", R"([{"m_Tag":"first","m_CatIndex":"0"}])", {}},
      {"no index", R"([{"m_Tag":"first"}])", {}},
      {"empty tag", R"([{"m_Tag":"","m_CatIndex":0}])", {}},
      {"tag as number", R"([{"m_Tag":7,"m_CatIndex":0}])", {}},
      {"entry as number", R"([3,{"m_Tag":"first","m_CatIndex":0}])", {{"first", 0}}},
      {"tag twice", R"([{"m_Tag":"first","m_CatIndex":0},{"m_Tag":"first","m_CatIndex":1}])", {{"first", 0}}},
      {"cat twice", R"([{"m_Tag":"first","m_CatIndex":0},{"m_Tag":"second","m_CatIndex":0}])", {{"first", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::LogCollector log;
    const std::optional<CombatData> data = CombatTool::Deserialize("{" + cats + R"(,"m_GuideTags":)" + c.tags + "}");
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->m_GameCatDataLists.size(), 2u);
    EXPECT_EQ(data->m_GuideTags, c.kept);
    // This has to stop the test, because front() on an empty list below would be undefined.
    ASSERT_FALSE(log.errors.empty());
    EXPECT_NE(log.errors.front().find("关卡引导标记无效"), std::string::npos) << log.errors.front();
  }
}

TEST(CombatLevelText, BrokenTextLogsAndGivesNoLevel) {
  struct Case {
    const char* name;
    std::string text;
  };
  // The id limits sit one step outside int32 on both sides. 1.5 is refused although 3.0 reads as
  // 3. The 100000 nested brackets must come back as an ordinary error instead of exhausting the
  // stack.
  const std::vector<Case> cases = {
      {"empty", ""},
      {"garbage", "\x01\xff not json at all"},
      {"truncated", R"({"m_GameID":1,"m_GameCatDataLists":[{"m_Bounds":{"x":1)"},
      {"top level array", "[1,2,3]"},
      {"top level number", "42"},
      {"id as text", R"({"m_GameID":"1"})"},
      {"id null", R"({"m_GameID":null})"},
      {"id fraction", R"({"m_GameID":1.5})"},
      {"id above int32", R"({"m_GameID":2147483648})"},
      {"id below int32", R"({"m_GameID":-2147483649})"},
      {"id huge", R"({"m_GameID":1e300})"},
      {"id beyond uint64", R"({"m_GameID":99999999999999999999999})"},
      {"list as object", R"({"m_GameCatDataLists":{}})"},
      {"cat as number", R"({"m_GameCatDataLists":[5]})"},
      {"bounds as text", R"({"m_GameCatDataLists":[{"m_Bounds":"0,0,1,2"}]})"},
      {"width as bool", R"({"m_GameCatDataLists":[{"m_Bounds":{"width":true}}]})"},
      {"dir huge", R"({"m_GameCatDataLists":[{"m_Dir":18446744073709551615}]})"},
      {"invalid utf-8 in a key", "{\"m_Game\xc3\x28ID\":1}"},
      {"deep nesting", std::string(100000, '[') + std::string(100000, ']')},
  };
  for (const Case& c : cases) {
    // A fresh collector per case makes the count exact: one broken text logs one error, with no
    // follow-up lines.
    testing::LogCollector log;
    EXPECT_FALSE(CombatTool::Deserialize(c.text).has_value()) << c.name;
    EXPECT_EQ(log.errors.size(), 1u) << c.name;
  }
}

TEST(CombatLevelText, GroupAssetRoundTripAndBrokenGroups) {
  CombatDataGroup group;
  // The group treats its elements as plain strings, so an empty one has to survive the round trip.
  group.m_GameDataLists = {CombatTool::Serialize(SampleLevel()), "", "{\"m_GameID\":3}"};
  const std::string text = group.ToText();
  const std::optional<CombatDataGroup> back = CombatDataGroup::Parse(text);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, group);
  // A missing list is an empty group, not a broken one.
  EXPECT_EQ(CombatDataGroup::Parse("{}")->m_GameDataLists.size(), 0u);
  testing::LogCollector log;
  for (const char* broken : {"", "[]", R"({"m_GameDataLists":"x"})", R"({"m_GameDataLists":[1]})"}) {
    EXPECT_FALSE(CombatDataGroup::Parse(broken).has_value()) << broken;
  }
  // Four broken texts, one error apiece.
  EXPECT_EQ(log.errors.size(), 4u);
}

}  // namespace
}  // namespace meowt
