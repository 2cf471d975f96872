#include <gtest/gtest.h>

#include <string>

#include "framework/filter/UserNameManager.h"

namespace {

// The shipped lists against names players type: abusive ones must be changed by the filter,
// ordinary ones (including names that merely contain a blocked word's neighbours) must not.
class SensitiveWordListsTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { Framework::UserNameManager::Instance().Init(); }
  static bool Blocked(const std::string& name) { return Framework::UserNameManager::Instance().OnFilterUserName(name) != name; }
};

TEST_F(SensitiveWordListsTest, AbusiveNamesAreChanged) {
  for (const char* name : {"我是傻逼", "傻X一个",  "操你妈", "你妈的猫",     "nmsl",     "cnm123",    "狗杂种",  "臭婊子", "小屌丝",
                           "废物猫",   "fuck you", "FUCK",   "Fvck",         "Shithead", "bitch_cat", "BASTARD", "Moron",  "you cunt",
                           "slut99",   "Dickhead", "Retard", "killyourself", "大傻子",   "死变态",    "狗屎猫",  "你个SB"})
    EXPECT_TRUE(Blocked(name)) << name;
}

TEST_F(SensitiveWordListsTest, OrdinaryNamesPass) {
  for (const char* name : {"小猫咪",   "喵喵大王",  "李白",    "王八一",  "妈妈的猫", "体操猫", "尼玛次仁", "今日你好",  "日日喵",
                           "猫奴阿强", "Cassandra", "Dickens", "Hancock", "Pussycat", "Grape",  "Sussex",   "Classic",   "Title",
                           "Michael",  "Peacock",   "Scott",   "Matthew", "Ashley",   "Cocoa",  "Nathan",   "Assam tea", ""})
    EXPECT_FALSE(Blocked(name)) << name;
}

}  // namespace
