// The start-up options of the game's own command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameOptions.h"

namespace {

// One command line and what it must parse to. The name becomes part of the test's name, so it may
// hold only letters and digits and must differ between rows.
struct DeepLinkCase {
  const char* name;
  std::vector<std::string> args;
  // Kept apart from the text because a bare --deeplink counts as given while its link is empty.
  bool hasDeepLink;
  std::string deepLink;
  bool loggedOut;
  std::string platformDir;
};

class GameOptionsDeepLink : public ::testing::TestWithParam<DeepLinkCase> {};

TEST_P(GameOptionsDeepLink, ParsesTheLinkAndThePlatformOptions) {
  const DeepLinkCase& c = GetParam();
  std::vector<std::string> warnings;
  const meowt::GameOptions o = meowt::GameOptions::Parse(c.args, &warnings);
  // Holds for the bare option too: a missing link is accepted without a warning.
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(o.hasDeepLink, c.hasDeepLink);
  EXPECT_EQ(o.deepLink, c.deepLink);
  EXPECT_EQ(o.loggedOut, c.loggedOut);
  EXPECT_EQ(o.platformDir, c.platformDir);
}

// In BareBeforeOption the word after --deeplink is itself an option, so it is not taken as the
// link: the link stays empty and loggedOut becomes true.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameOptionsDeepLink,
    ::testing::Values(DeepLinkCase{"Link", {"--deeplink", "meowt://gifts?code=ABC"}, true, "meowt://gifts?code=ABC", false, ""},
                      // The desktop entry's %u expands to nothing when no link is opened.
                      DeepLinkCase{"BareLast", {"--deeplink"}, true, "", false, ""},
                      DeepLinkCase{"BareBeforeOption", {"--deeplink", "--logged-out"}, true, "", true, ""},
                      DeepLinkCase{"PlatformDir", {"--platform-dir", "/tmp/p", "--logged-out"}, false, "", true, "/tmp/p"},
                      DeepLinkCase{"None", {}, false, "", false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
