// Reading deep links: which are the game's gift links, what code they carry, and what the
// handler logs and opens for each kind.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "framework/data/StatusModule.h"
#include "platform/deeplink/DeepLink.h"
#include "platform/deeplink/DeepLinkHandler.h"

namespace {

using meowt::DeepLink;
using Kind = meowt::DeepLink::Kind;

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits or underscores. All three results are compared for every row, so a link that
// can't be read must also leave host and code empty.
struct ParseCase {
  const char* name;
  std::string url;
  Kind kind;
  std::string host;
  std::string code;
};

// gtest finds this through the argument's namespace; without it, a failing case would be printed
// as a dump of the struct's raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.url; }

class DeepLinkParseTest : public ::testing::TestWithParam<ParseCase> {};

// EXPECT lets one run report every field that differs.
TEST_P(DeepLinkParseTest, ReadsKindHostAndCode) {
  const ParseCase& c = GetParam();
  const DeepLink link = DeepLink::Parse(c.url);
  EXPECT_EQ(link.kind, c.kind) << c.url;
  EXPECT_EQ(link.host, c.host) << c.url;
  EXPECT_EQ(link.code, c.code) << c.url;
}

// The code is everything after the first "?code=", later parameters and fragment included, and is
// then percent-decoded as one piece. So "A%26B&c=1" becomes "A&B&c=1", where the two ampersands
// can no longer be told apart. Escapes that lack two hex digits, or that decode to invalid UTF-8,
// stay as written. A wrong scheme is reported ahead of the host, which is still filled in. A raw
// newline makes the link Invalid, while "%0A" gives ControlInCode and keeps the decoded text. The
// NUL row passes a length because a plain literal would end at "A".
const ParseCase kParseCases[] = {
    {"Plain", "meowt://gifts?code=ABC", Kind::Gift, "gifts", "ABC"},
    {"PercentDecoded", "meowt://gifts?code=A%20B%2FC", Kind::Gift, "gifts", "A B/C"},
    {"ChineseInEscapes", "meowt://gifts?code=%E5%96%B5%E5%96%B5", Kind::Gift, "gifts", "喵喵"},
    {"LaterParametersKept", "meowt://gifts?code=XYZ&from=web&n=2", Kind::Gift, "gifts", "XYZ&from=web&n=2"},
    {"FragmentKept", "meowt://gifts?code=X#top", Kind::Gift, "gifts", "X#top"},
    {"EscapedAmpersandDecoded", "meowt://gifts?code=A%26B&c=1", Kind::Gift, "gifts", "A&B&c=1"},
    {"FirstMarkerWins", "meowt://gifts?code=A?code=B", Kind::Gift, "gifts", "A?code=B"},
    {"PlusStaysPlus", "meowt://gifts?code=A+B", Kind::Gift, "gifts", "A+B"},
    {"MalformedEscapesKept", "meowt://gifts?code=100%%2G%4", Kind::Gift, "gifts", "100%%2G%4"},
    {"InvalidUtf8EscapesKept", "meowt://gifts?code=%FF%FEok", Kind::Gift, "gifts", "%FF%FEok"},
    {"EmptyCode", "meowt://gifts?code=", Kind::Gift, "gifts", ""},
    {"PathIgnored", "meowt://gifts/redeem/now?code=P1", Kind::Gift, "gifts", "P1"},
    {"OtherSchemeSameHost", "https://gifts?code=S", Kind::OtherScheme, "gifts", ""},
    {"ForeignSchemeNotAGiftLink", "evil://gifts?code=X", Kind::OtherScheme, "gifts", ""},
    {"EscapedNewlineInCode", "meowt://gifts?code=A%0AB", Kind::ControlInCode, "gifts", "A\nB"},
    {"EscapedNulInCode", "meowt://gifts?code=A%00", Kind::ControlInCode, "gifts", std::string("A\0", 2)},
    {"EscapedDeleteInCode", "meowt://gifts?code=%7F", Kind::ControlInCode, "gifts", "\x7F"},
    {"HostCaseIgnored", "MEOWT://Gifts?code=Case", Kind::Gift, "gifts", "Case"},
    {"PortAndUserInfoStripped", "meowt://me@gifts:8080?code=Q", Kind::Gift, "gifts", "Q"},
    {"CodeNotFirstParameter", "meowt://gifts?from=web&code=ABC", Kind::GiftWithoutCode, "gifts", ""},
    {"NoQuery", "meowt://gifts", Kind::GiftWithoutCode, "gifts", ""},
    {"MarkerCaseMatters", "meowt://gifts?CODE=ABC", Kind::GiftWithoutCode, "gifts", ""},
    {"OtherHost", "meowt://shop?code=ABC", Kind::OtherHost, "shop", ""},
    {"HostThatOnlyStartsWithGifts", "meowt://giftsx?code=ABC", Kind::OtherHost, "giftsx", ""},
    {"GiftsAsPathNotHost", "meowt:gifts?code=ABC", Kind::OtherHost, "", ""},
    {"GiftsAsPathSegment", "meowt://home/gifts?code=ABC", Kind::OtherHost, "home", ""},
    {"Empty", "", Kind::Invalid, "", ""},
    {"NoScheme", "gifts?code=ABC", Kind::Invalid, "", ""},
    {"SchemeStartsWithDigit", "1meowt://gifts?code=ABC", Kind::Invalid, "", ""},
    {"ControlCharacter", "meowt://gifts?code=A\nB", Kind::Invalid, "", ""},
};

// Names each case after its row, as in Links/DeepLinkParseTest.ReadsKindHostAndCode/Plain, instead
// of by index, so a single link can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Links, DeepLinkParseTest, ::testing::ValuesIn(kParseCases),
                         [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// The version, the test mode and the log's stderr switch are shared by the whole process, so each
// test sets them up and puts them back for the tests that follow.
class DeepLinkHandlerTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Must be read before the next line replaces it, as TearDown restores this value.
    m_Version = engine::Application::Version();
    engine::Application::SetVersion("1.0.1");  // a test build, so the game's log is written
    // The reset follows the version change here and in TearDown, so that no test mode settled
    // under the other version carries over.
    Framework::StatusModule::ResetTestModeForTests();
    engine::Log::SetStderrEnabled(false);
  }
  void TearDown() override {
    engine::Application::SetVersion(m_Version);
    Framework::StatusModule::ResetTestModeForTests();
    engine::Log::SetStderrEnabled(true);
  }
  // The log texts of one Handle call and the codes it opened.
  std::vector<std::string> Run(const std::string& url, std::vector<std::string>* opened) {
    // Created before the call and dropped on return, so the result holds the entries of this one
    // call.
    engine::LogCapture log;
    // Stands in for the dialog by recording each code. It appends, so a caller that reuses its
    // vector must clear it first. It also refers to this function's parameter, so it has to be
    // called before Run returns.
    meowt::DeepLinkHandler::Handle(url, [&](const std::string& code) { opened->push_back(code); });
    std::vector<std::string> lines;
    for (const auto& e : log.Entries()) lines.push_back(e.text);
    return lines;
  }
  std::string m_Version;
};

// Two entries are expected in order: the link as received, with "%2D" intact, then the code with
// "%2D" turned into "-" and "&x=2" still attached.
TEST_F(DeepLinkHandlerTest, GiftLinkLogsAndOpensTheDialogWithTheDecodedCode) {
  std::vector<std::string> opened;
  const auto lines = Run("meowt://gifts?code=GIFT%2D1&x=2", &opened);
  EXPECT_EQ(opened, (std::vector<std::string>{"GIFT-1&x=2"}));
  // ASSERT, because the checks below index into the vector.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("deepLinkUrl: meowt://gifts?code=GIFT%2D1&x=2"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("codeValue: GIFT-1&x=2"), std::string::npos) << lines[1];
}

// Takes one link for each refusal other than a control character: no code, wrong host, wrong
// scheme, unreadable. Each must log the link first and the reason second.
TEST_F(DeepLinkHandlerTest, LinksThatAreNotGiftCodesAreLoggedAndDropped) {
  struct Case {
    std::string url;
    std::string warning;
  };
  const Case cases[] = {
      {"meowt://gifts?from=web", "DeepLink字符串中不包含code参数！"},
      {"meowt://shop?code=ABC", "DeepLink的host不是gifts，已忽略：shop"},
      {"evil://gifts?code=X", "DeepLink的scheme不是meowt，已忽略：evil"},
      {"not a link", "DeepLink无法解析为URL，已忽略"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    std::vector<std::string> opened;
    const auto lines = Run(c.url, &opened);
    EXPECT_TRUE(opened.empty());
    // A wrong count ends the whole test, not just this round, so the remaining links are then not
    // tried.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("deepLinkUrl: " + c.url), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(c.warning), std::string::npos) << lines[1];
  }
}

TEST_F(DeepLinkHandlerTest, HostileTextIsEscapedInTheLog) {
  std::vector<std::string> opened;
  // The link holds both an escaped newline and a raw \x01. The raw one decides, so the code is
  // never decoded: the log shows "%0A" unchanged and the raw byte as the four visible characters
  // \x01.
  const auto lines = Run("meowt://gifts?code=%0Afake line\x01", &opened);
  EXPECT_TRUE(opened.empty());  // a raw control character makes the link unreadable
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find("deepLinkUrl: meowt://gifts?code=%0Afake line\\x01"), std::string::npos) << lines[0];
  // Run appends and the EXPECT above doesn't stop the test, so a code opened by the first link
  // would otherwise be counted against the second.
  opened.clear();
  // An escaped control character never reaches the dialog; the refusal names it escaped.
  const auto decoded = Run("meowt://gifts?code=%0Afake", &opened);
  EXPECT_TRUE(opened.empty());
  ASSERT_EQ(decoded.size(), 2u);
  // The second entry quotes the decoded code, so its newline must appear as the text \x0A and
  // can't start a new log line.
  EXPECT_NE(decoded[1].find("DeepLink的兑换码含有控制字符，已忽略：\\x0Afake"), std::string::npos) << decoded[1];
}

}  // namespace
