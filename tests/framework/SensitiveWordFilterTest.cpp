// Masking forbidden words, and the shipped word lists.
#include <gtest/gtest.h>

#include <string>

#include "PrefsTestScope.h"
#include "engine/core/Application.h"
#include "framework/filter/SensitiveWordFilter.h"
#include "framework/filter/UserNameManager.h"

namespace {

using Framework::SensitiveWordFilter;
using Framework::SensitiveWordType;

// Each case pairs a word list with an input and its masked form. Masking writes one star per
// UTF-16 unit and covers the union of overlapping matches: in "ushers", "she" covers units 1 to 3
// and "he" lies inside it, which gives "u***rs". Matching is case-sensitive and does not fold
// full-width letters.
TEST(SensitiveWordFilter, MasksEveryOccurrenceUnitForUnit) {
  struct Case {
    std::vector<std::string> words;
    const char* input;
    const char* expected;
  };
  const Case cases[] = {
      {{"ab"}, "xaby", "x**y"},
      {{"abc", "bc"}, "abcd", "***d"},
      {{"he", "she"}, "ushers", "u***rs"},
      {{"aa"}, "aaaa", "****"},
      {{"傻瓜"}, "你这个傻瓜!", "你这个**!"},
      {{"😀"}, "a😀b", "a**b"},  // one astral character is two units
      {{"Cat"}, "cat Cat ＣＡＴ", "cat *** ＣＡＴ"},
      {{"x"}, "", ""},
  };
  for (const Case& c : cases) {
    // A fresh filter per case keeps earlier words out. The words go in first, because the
    // automaton is built from what has been added by then.
    SensitiveWordFilter filter;
    filter.AddSensitiveWords(c.words, SensitiveWordType::Abuse);
    filter.BuildACAutomaton();
    EXPECT_EQ(filter.FilterUserName(c.input), c.expected) << c.input;
  }
}

TEST(SensitiveWordFilter, SplitsAtIdeographicCommasAndTrims) {
  SensitiveWordFilter filter;
  filter.AddSensitiveWordsBySplit("a、 b、、c", SensitiveWordType::Abuse, true);
  // The empty piece between the two adjacent commas is dropped.
  EXPECT_EQ(filter.Words(SensitiveWordType::Abuse), (std::set<std::u16string>{u"a", u"b", u"c"}));
  SensitiveWordFilter untrimmed;
  untrimmed.AddSensitiveWordsBySplit("a、 b、、c", SensitiveWordType::Abuse, false);
  EXPECT_EQ(untrimmed.Words(SensitiveWordType::Abuse), (std::set<std::u16string>{u"a", u"b", u"c"})) << "a single word is trimmed anyway";
  SensitiveWordFilter other;
  // The separator string is a set of characters, so both the ASCII and the ideographic comma split
  // here, and trimming removes the newline after z.
  other.AddSensitiveWordsBySplit("x,y、z\n", SensitiveWordType::Other, ",、", true);
  other.AddSensitiveWordsBySplit("w", SensitiveWordType::Other, "", true);
  other.AddSensitiveWordsBySplit(" \t ", SensitiveWordType::Other, true);
  // Neither "w", given with no separators, nor the blank text left a word behind.
  EXPECT_EQ(other.Words(SensitiveWordType::Other), (std::set<std::u16string>{u"x", u"y", u"z"}));
}

TEST(SensitiveWordFilter, CategoriesShareTheTrie) {
  SensitiveWordFilter filter;
  filter.AddSensitiveWord("spam", SensitiveWordType::Advertisement);
  filter.AddSensitiveWord("spam", SensitiveWordType::Advertisement);
  filter.AddSensitiveWord("spam", SensitiveWordType::Other);
  filter.AddSensitiveWord("junk", SensitiveWordType::Advertisement);
  filter.BuildACAutomaton();
  // Adding "spam" twice to one category stores it once, so only "spam" and "junk" count.
  EXPECT_EQ(filter.Words(SensitiveWordType::Advertisement).size(), 2u);
  filter.ClearSensitiveWords(SensitiveWordType::Advertisement);
  // The clearing shows in the result without another call to BuildACAutomaton.
  EXPECT_EQ(filter.FilterUserName("spam junk"), "**** junk") << "the word stays while another category holds it";
  filter.ClearAllSensitiveWords();
  EXPECT_EQ(filter.FilterUserName("spam"), "spam");
}

TEST(SensitiveWordFilter, WordsAddedAfterTheBuildAreSafeBeforeTheNextOne) {
  SensitiveWordFilter filter;
  filter.AddSensitiveWord("abc", SensitiveWordType::Abuse);
  filter.BuildACAutomaton();
  filter.AddSensitiveWord("bcd", SensitiveWordType::Abuse);  // no failure links yet
  // Only the length is checked here, since which units get masked is settled by the next build.
  // After it, "abc" covers units 0 to 2 and "bcd" units 1 to 3, so all four become stars.
  EXPECT_EQ(filter.FilterUserName("abcd").size(), 4u);
  filter.BuildACAutomaton();
  EXPECT_EQ(filter.FilterUserName("abcd"), "****");
}

TEST(UserNameManager, LoadsTheShippedLists) {
  Framework::UserNameManager::Instance().Init();
  const Framework::UserNameManager& names = Framework::UserNameManager::Instance();
  EXPECT_EQ(names.OnFilterUserName("小猫咪"), "小猫咪");
  EXPECT_EQ(names.OnFilterUserName("你是傻逼"), "你是**");
  EXPECT_EQ(names.OnFilterUserName("加微信领猫粮"), "***领猫粮");
  EXPECT_EQ(names.OnFilterUserName("官方客服"), "****");
  EXPECT_EQ(names.OnFilterUserName("Mr idiot"), "Mr *****");
  // Init fills the shared SensitiveWordFilter instance, which is why the word counts can be read
  // there.
  EXPECT_GT(SensitiveWordFilter::Instance().Words(SensitiveWordType::Abuse).size(), 20u);
  EXPECT_GT(SensitiveWordFilter::Instance().Words(SensitiveWordType::Other).size(), 10u);
  for (const std::u16string& word : SensitiveWordFilter::Instance().Words(SensitiveWordType::Other))
    EXPECT_EQ(word.find_first_of(u",、\n"), std::u16string::npos);
}

TEST(UserNameManager, AMissingListIsSkipped) {
  meowt_test::TempDir empty;
  // The content root is process-wide, so it is saved here and put back before the test ends; the
  // last check confirms that the shipped list can be found again.
  const std::string previous = engine::Application::ContentRoot();
  engine::Application::SetContentRoot(empty.path.string());
  EXPECT_FALSE(Framework::UserNameManager::LoadResourceText(Framework::UserNameManager::AbuseListAddress));
  Framework::UserNameManager::Instance().Init();
  engine::Application::SetContentRoot(previous);
  EXPECT_TRUE(Framework::UserNameManager::LoadResourceText(Framework::UserNameManager::AbuseListAddress));
}

}  // namespace
