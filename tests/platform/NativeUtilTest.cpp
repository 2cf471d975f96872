/*
 * Checks the addresses, mail texts and order identifiers that NativeUtil builds, first as plain
 * strings and then as they reach the URL opener. The plain tests call the builders directly and
 * need no setup. The opener tests go through the shared AppConfig and the current IUrlOpener, so
 * their fixture installs a known configuration and a recording opener before each test and removes
 * both afterwards.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "platform/config/AppConfig.h"
#include "platform/share/NativeUtil.h"
#include "sdk/native/FakeUrlOpener.h"
#include "support/EngineTest.h"

using meowt::AppConfig;
using meowt::NativeUtil;

namespace {

struct UrlCase {
  const char* name;
  std::string actual;
  const char* expected;
};

// A site of "/" counts as no site and gives an empty address. The group number is handled as text,
// which keeps its leading zeros. Escaping works byte by byte with upper-case hex, so one Chinese
// character becomes three escapes. In a mail link the subject and body are escaped but the address
// is not.
TEST(NativeUtilTest, AddressesTable) {
  const UrlCase cases[] = {
      {"privacy", NativeUtil::PrivacyPolicyUrl("https://pub.example"), "https://pub.example/archives/PrivacyAgreement"},
      {"privacy, site with slash", NativeUtil::PrivacyPolicyUrl("https://pub.example/"), "https://pub.example/archives/PrivacyAgreement"},
      {"terms", NativeUtil::TermsOfUseUrl("https://pub.example"), "https://pub.example/archives/UserAgreement"},
      {"privacy, no site", NativeUtil::PrivacyPolicyUrl(""), ""},
      {"terms, no site", NativeUtil::TermsOfUseUrl("/"), ""},
      {"group card", NativeUtil::JoinQQUrl("1234567890"),
       "mqqapi://card/show_pslcard?src_type=internal&version=1&uin=1234567890&card_type=group&source=qrcode"},
      {"group card keeps leading zeros", NativeUtil::JoinQQUrl("0012345678"),
       "mqqapi://card/show_pslcard?src_type=internal&version=1&uin=0012345678&card_type=group&source=qrcode"},
      {"escape: space and plus", NativeUtil::EscapeUriData("a b+c"), "a%20b%2Bc"},
      {"escape: unreserved stay", NativeUtil::EscapeUriData("Az09-_.~"), "Az09-_.~"},
      {"escape: brackets, newline, ampersand", NativeUtil::EscapeUriData("[x]\n&="), "%5Bx%5D%0A%26%3D"},
      {"escape: UTF-8 bytes", NativeUtil::EscapeUriData("喵"), "%E5%96%B5"},
      {"mail", NativeUtil::MailUrl("help@pub.example", "[USERFEED] Meowt", "\nV: 1+2"),
       "mailto:help@pub.example?subject=%5BUSERFEED%5D%20Meowt&body=%0AV%3A%201%2B2"},
      {"feedback subject", NativeUtil::FeedbackSubject(), "[USERFEED] Meowt"},
      {"translation subject", NativeUtil::TranslateSubject(), "[Translation] Meowt Volunteer activity "},
  };
  for (const UrlCase& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

// The first argument is the number of newlines put before the device block.
TEST(NativeUtilTest, MailBodyStartsWithItsEmptyLinesThenTheDevice) {
  const NativeUtil::DeviceInfo info{"1.0.2", "zh_CN.UTF-8", "host", "Linux 6.1 x86_64", "540 x 960"};
  const std::string common =
      "----------------------\nVersion: 1.0.2\nLanguage: zh_CN.UTF-8\nDevice: host\nOS: Linux 6.1 x86_64\nScreen: 540 x 960\n";
  EXPECT_EQ(NativeUtil::MailBody(2, info), "\n\n" + common);
  EXPECT_EQ(NativeUtil::MailBody(3, info), "\n\n\n" + common);
}

TEST(NativeUtilTest, OrderIdentifierParts) {
  // Zeroed first so that no field is left unset; tm_year counts from 1900 and tm_mon from 0, so
  // month 0 prints as "01".
  std::tm local{};
  local.tm_year = 2026 - 1900;
  local.tm_mon = 0;
  local.tm_mday = 2;
  local.tm_hour = 3;
  local.tm_min = 4;
  local.tm_sec = 5;
  // Lets mktime work out daylight saving. As the time is built as local time and printed as local
  // time, the expected text holds in any time zone.
  local.tm_isdst = -1;
  const auto time = std::chrono::system_clock::from_time_t(std::mktime(&local));
  // The number is padded to six digits, so 42 gives "000042"; below, 1234567 doesn't fit and
  // becomes 999999, and an empty first part leaves two dashes in a row.
  EXPECT_EQ(NativeUtil::BuildOrderId("A1B2C3D4E5F6", time, 42), "ORD-A1B2C3D4E5F6-01/02/2026 03:04:05-000042");
  EXPECT_EQ(NativeUtil::BuildOrderId("", time, 1234567), "ORD--01/02/2026 03:04:05-999999");
  // The value depends on the machine, so just the absence of colons is checked; an empty result
  // passes too.
  const std::string live = NativeUtil::GetMacAddress();
  EXPECT_EQ(live.find(':'), std::string::npos);
}

class NativeUtilOpenTest : public meowt::test::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    saved = AppConfig::Get();
    // Starts from the current settings so that just the two fields under test differ.
    AppConfig config = saved;
    config.publisherSite = "https://pub.example";
    config.feedbackEmail = "help@pub.example";
    AppConfig::Set(config);
    // The opener is a member of the fixture, so TearDown has to unregister it before the fixture
    // is destroyed.
    sdk::IUrlOpener::SetCurrent(&opener);
  }
  void TearDown() override {
    sdk::IUrlOpener::SetCurrent(nullptr);
    AppConfig::Set(saved);
    EngineTest::TearDown();
  }
  AppConfig saved;
  sdk::FakeUrlOpener opener;
};

TEST_F(NativeUtilOpenTest, OpenersHandTheConfiguredAddressesOver) {
  NativeUtil::PrivacyPolicy();
  NativeUtil::TermsOfUse();
  NativeUtil::RequestJoinQQ("1234567890");
  NativeUtil::SendEmail();
  NativeUtil::SendTranslateEmail();
  ASSERT_EQ(opener.opened.size(), 5u);
  EXPECT_EQ(opener.opened[0], "https://pub.example/archives/PrivacyAgreement");
  EXPECT_EQ(opener.opened[1], "https://pub.example/archives/UserAgreement");
  const std::string& card = opener.opened[2];
  // Skips the four characters of "uin=", so the text up to the next parameter is the group number
  // alone.
  const auto from = card.find("uin=") + 4;
  EXPECT_EQ(card.substr(from, card.find("&card_type=group&source=qrcode") - from), "1234567890");
  // rfind from position 0 tests for a prefix. The device details that follow vary by machine, so
  // the comparison stops at the dashes, after two newlines here and three in the translation mail.
  EXPECT_EQ(opener.opened[3].rfind("mailto:help@pub.example?subject=%5BUSERFEED%5D%20Meowt&body=%0A%0A----", 0), 0u);
  EXPECT_EQ(
      opener.opened[4].rfind("mailto:help@pub.example?subject=%5BTranslation%5D%20Meowt%20Volunteer%20activity%20&body=%0A%0A%0A----", 0),
      0u);
  for (const std::string& url : opener.opened) EXPECT_EQ(url.find(' '), std::string::npos) << url;
}

// The site, the mail address and the group number are each empty here, and none of the four calls
// may reach the opener. TearDown puts the saved configuration back.
TEST_F(NativeUtilOpenTest, MissingConfigurationOpensNothing) {
  AppConfig empty = AppConfig::Get();
  empty.publisherSite.clear();
  empty.feedbackEmail.clear();
  AppConfig::Set(empty);
  NativeUtil::PrivacyPolicy();
  NativeUtil::TermsOfUse();
  NativeUtil::SendEmail();
  NativeUtil::RequestJoinQQ("");
  EXPECT_TRUE(opener.opened.empty());
}

}  // namespace
