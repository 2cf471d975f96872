/*
 * Checks how the configuration is layered and what happens to bad input. Committed values come
 * first, then one JSON file lays its keys over them: the data folder's meowt.json for LoadDefault,
 * or the named file for Load. Secrets from the environment win over both. The result is held
 * globally and read through Get, so the fixture gives each test its own data folder and puts a
 * default configuration back at the end. Overlay is also tried alone, on a local configuration, to
 * show that a rejected value leaves the earlier one standing.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/http/HttpClient.h"
#include "platform/config/AppConfig.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using meowt::AppConfig;

class WebConfigTest : public ::testing::Test {
protected:
  // Both environment variables are dropped because values set on the host would override those
  // from the files. The old data path is kept so that TearDown can restore it.
  void SetUp() override {
    engine::Log::SetStderrEnabled(false);
    m_DataPath = engine::Application::PersistentDataPath();
    // Process id and test name make the folder unique, so tests running side by side do not delete
    // each other's files.
    m_Folder = std::filesystem::path(::testing::TempDir()) / ("meowt-config-" + std::to_string(::getpid()) + "-" +
                                                              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(m_Folder);
    std::filesystem::create_directories(m_Folder);
    engine::Application::SetPersistentDataPath(m_Folder.string());
    ::unsetenv("MEOWT_CLIENT_TOKEN");
    ::unsetenv("MEOWT_AD_APP_KEY");
  }
  void TearDown() override {
    ::unsetenv("MEOWT_CLIENT_TOKEN");
    ::unsetenv("MEOWT_AD_APP_KEY");
    // A loaded configuration would stay in force for every later test in this process, so a
    // default one takes its place.
    AppConfig::Set(AppConfig{});
    engine::Application::SetPersistentDataPath(m_DataPath);
    std::filesystem::remove_all(m_Folder);
    engine::Log::SetStderrEnabled(true);
  }
  std::string Write(const std::string& name, const std::string& text) {
    const auto path = m_Folder / name;
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary and closes at the end of this statement, so the text is on disk
    // before the path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

  std::filesystem::path m_Folder;
  std::string m_DataPath;
};

TEST_F(WebConfigTest, CommittedDefaultsHoldSixHttpsTimeSourcesAndNoSecrets) {
  // Capturing starts before the load, so the check at the end sees every line that reading the
  // committed file produces.
  LogCapture log;
  ASSERT_TRUE(AppConfig::LoadDefault());
  const AppConfig& c = AppConfig::Get();
  ASSERT_EQ(c.timeSources.size(), 6u);
  for (const std::string& url : c.timeSources) EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
  EXPECT_EQ(c.timeRequestTimeOutSeconds, 3);
  EXPECT_EQ(c.downloadTimeOutSeconds, 8);
  EXPECT_TRUE(c.clientToken.empty()) << "a secret must never be committed";
  EXPECT_TRUE(c.adAppKey.empty()) << "a secret must never be committed";
  EXPECT_TRUE(c.caBundle.empty());
  // Entries()[0] is read only when the check fails, which means there is at least one entry, so an
  // empty log is no problem here.
  EXPECT_TRUE(log.Entries().empty()) << "the committed file has no unknown or mistyped keys: " << log.Entries()[0].text;
}

TEST_F(WebConfigTest, CommittedLocalPlatformHoldsTheBoardsAchievementsAndMarkedRivals) {
  ASSERT_TRUE(AppConfig::LoadDefault());
  const AppConfig& c = AppConfig::Get();
  // The committed ids must have the form that Overlay demands of a file's ids: 18 lower-case
  // letters and digits.
  for (const std::string& id : {c.levelLeaderBoardId, c.decorateLeaderBoardId}) {
    EXPECT_EQ(id.size(), 18u) << id;
    EXPECT_TRUE(std::all_of(id.begin(), id.end(), [](char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9'); })) << id;
  }
  EXPECT_EQ(c.clearance3AchievementId, "Clearance_3");
  EXPECT_EQ(c.clearance30AchievementId, "Clearance_30");
  ASSERT_EQ(c.localAchievements.size(), 2u);
  EXPECT_EQ(c.localAchievements[0].steps, 3);
  EXPECT_EQ(c.localAchievements[1].steps, 30);
  ASSERT_EQ(c.localBoards.size(), 2u);
  // Local boards are tied to the platform ids by equal text, so changing an id in one place of the
  // file breaks the link to its board.
  EXPECT_EQ(c.localBoards[0].id, c.levelLeaderBoardId);
  EXPECT_FALSE(c.localBoards[0].summed) << "the level board keeps each player's highest level";
  EXPECT_EQ(c.localBoards[1].id, c.decorateLeaderBoardId);
  EXPECT_TRUE(c.localBoards[1].summed) << "each decoration adds 1";
  EXPECT_FALSE(c.localRivals.empty());
  for (const auto& rival : c.localRivals) EXPECT_FALSE(rival.scores.empty()) << rival.name;
  EXPECT_EQ(c.localTrialNewFans, -1) << "trials are off unless a player's file turns them on";
  EXPECT_EQ(c.localTrialUnreadMessages, -1);
}

TEST_F(WebConfigTest, LayersOverrideInOrderAndSecretsComeFromTheEnvironmentUnlogged) {
  // Written into the data folder, where LoadDefault looks for it without being told; Load, further
  // down, is given its file by path.
  Write("meowt.json", R"({"reserve":{"config_url":"https://user.example/AppConfig.json"}})");
  const std::string cli = Write("cli/run.json", R"({
    "time": {"sources": ["https://one.example/"], "request_timeout_seconds": 2},
    "http": {"ca_bundle": "certs/ca.pem"},
    "platform": {"client_id": "abcdefghijklmnopqr", "client_token": "file-token", "local_compliance_code": 1001}
  })");
  ::setenv("MEOWT_CLIENT_TOKEN", "env-secret-token-1234567890", 1);
  ::setenv("MEOWT_AD_APP_KEY", "0123456789abcdef0123456789abcdef", 1);
  // One capture spans both loads, so the search for secrets at the end covers the lines of each.
  LogCapture log;

  ASSERT_TRUE(AppConfig::LoadDefault());
  EXPECT_EQ(AppConfig::Get().reserveConfigUrl, "https://user.example/AppConfig.json") << "the data folder's override";
  EXPECT_EQ(AppConfig::Get().timeSources.size(), 6u);

  ASSERT_TRUE(AppConfig::Load(cli));
  const AppConfig& c = AppConfig::Get();
  // Load starts again from the committed values and not from the configuration in force, which is
  // why the address set a moment ago is gone.
  EXPECT_EQ(c.reserveConfigUrl, "") << "--config takes the place of the data folder's override";
  EXPECT_EQ(c.timeSources, std::vector<std::string>{"https://one.example/"});
  EXPECT_EQ(c.timeRequestTimeOutSeconds, 2);
  EXPECT_EQ(c.downloadTimeOutSeconds, 8) << "keys the file does not name keep the committed value";
  // "certs/ca.pem" is named in cli/run.json, so it resolves to the cli folder and not to the
  // working directory.
  EXPECT_EQ(c.caBundle, (m_Folder / "cli" / "certs" / "ca.pem").string()) << "relative to the file that names it";
  EXPECT_EQ(engine::HttpClient::Shared().GetCaBundle(), c.caBundle) << "loading hands the CA file to the HTTP client";
  EXPECT_EQ(c.clientId, "abcdefghijklmnopqr");
  EXPECT_EQ(c.localComplianceCode, 1001);
  // The file gives client_token as well, and the environment's value takes precedence over it.
  EXPECT_EQ(c.clientToken, "env-secret-token-1234567890");
  EXPECT_EQ(c.adAppKey, "0123456789abcdef0123456789abcdef");
  // The file's token must stay out of the log too, although it was overridden and never took
  // effect.
  for (const auto& e : log.Entries()) {
    EXPECT_EQ(e.text.find("secret-token"), std::string::npos) << e.text;
    EXPECT_EQ(e.text.find("0123456789abcdef"), std::string::npos) << e.text;
    EXPECT_EQ(e.text.find("file-token"), std::string::npos) << e.text;
  }
}

TEST_F(WebConfigTest, BadInputIsReportedAndKeepsTheEarlierValues) {
  struct Case {
    const char* name;
    const char* text;
    // False is expected only where the whole text is not a JSON object. A bad key or value inside
    // an object is logged and skipped, and the overlay still counts as accepted.
    bool accepted;
    const char* logPart;
  };
  const Case cases[] = {
      {"not json", R"({"time": {"sources": [)", false, "is not a JSON object"},
      {"not an object", R"(["https://a.example/"])", false, "is not a JSON object"},
      {"wrong type", R"({"time": {"sources": "https://a.example/"}})", true, "\"time.sources\" must be"},
      {"only plain http", R"({"time": {"sources": ["http://a.example/"]}})", true, "skips an entry"},
      {"time-out out of range", R"({"time": {"request_timeout_seconds": 0}})", true, "request_timeout_seconds"},
      {"section not an object", R"({"ads": "x"})", true, "\"ads\" must be an object"},
      {"misspelt key", R"({"time": {"source": []}})", true, "unknown key \"time.source\""},
      {"unknown section", R"({"timing": {}})", true, "unknown key \"timing\""},
      {"compliance code not offered", R"({"platform": {"local_compliance_code": 42}})", true,
       "\"platform.local_compliance_code\" must be one of 500"},
      {"compliance code as text", R"({"platform": {"local_compliance_code": "1001"}})", true, "local_compliance_code"},
      {"board id of upper case", R"({"platform": {"level_leaderboard_id": "MEOWTLEVELBOARD001"}})", true,
       "\"platform.level_leaderboard_id\" must be empty or 18 lower-case letters and digits"},
      {"board id too short", R"({"platform": {"decorate_leaderboard_id": "board1"}})", true, "decorate_leaderboard_id"},
      {"trial count out of range", R"({"local_platform": {"trial_new_fans": 1000}})", true, "trial_new_fans"},
      {"rival without scores", R"({"local_platform": {"local_rivals": [{"name": "阿布"}]}})", true, "skips an entry"},
      {"achievement without steps", R"({"local_platform": {"achievements": [{"id": "Clearance_3"}]}})", true, "skips an entry"},
  };
  for (const Case& c : cases) {
    AppConfig config;
    // A list unlike the committed one, so the check below can tell that the earlier value was kept
    // and not reset. The plain http case shows that a list left with no usable entry does not
    // empty it.
    config.timeSources = {"https://kept.example/"};
    LogCapture log;
    EXPECT_EQ(AppConfig::Overlay(config, c.text, "test.json"), c.accepted) << c.name;
    EXPECT_EQ(config.timeSources, std::vector<std::string>{"https://kept.example/"}) << c.name;
    // 3 and 500 are the defaults of a fresh AppConfig, so a request timeout of 0 or a compliance
    // code of 42 must leave them unchanged.
    EXPECT_EQ(config.timeRequestTimeOutSeconds, 3) << c.name;
    EXPECT_EQ(config.localComplianceCode, 500) << c.name;
    EXPECT_TRUE(log.Contains(c.logPart)) << c.name;
    EXPECT_TRUE(log.Contains("test.json")) << c.name << ": the line names the file";
  }
  LogCapture log;
  // The false result reports the unreadable file, but the call still puts the committed
  // configuration in force, with its six time sources.
  EXPECT_FALSE(AppConfig::Load((m_Folder / "missing.json").string()));
  EXPECT_TRUE(log.Contains("cannot read"));
  EXPECT_EQ(AppConfig::Get().timeSources.size(), 6u) << "the committed values still load";
}

}  // namespace
