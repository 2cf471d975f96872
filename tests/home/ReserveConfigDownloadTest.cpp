// The reservation configuration fetched from the test server: a good document is kept for the
// run, a cut-off, empty or unusable one gives nothing and a log line, never a crash.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "home/ReserveConst.h"
#include "support/TestBuild.h"
#include "support/WebTestFixture.h"
#include "tables/DataTableManager.h"

namespace {

// The fetched configuration is static state kept between fetches, so each test starts and ends
// with a reset; otherwise a document read by one test would answer the next.
class ReserveConfigDownloadTest : public meowt::test::WebTest {
protected:
  void SetUp() override {
    WebTest::SetUp();
    // The content root is set before the tables are released and initialised again, so they are
    // set up with this root in place.
    engine::Application::SetContentRoot(engine::Application::SourceRoot());
    Table::DataTableManager::Inst().ReleaseAllTable();
    Table::DataTableManager::Inst().Init();
    meowt::ReserveConst::ResetForTests();
  }
  void TearDown() override {
    meowt::ReserveConst::ResetForTests();
    Table::DataTableManager::Inst().ReleaseAllTable();
    WebTest::TearDown();
  }
  // Points the configuration address at `path` and fetches until the outcome arrives.
  std::optional<meowt::ReserveConfig> Fetch(const std::string& path) {
    Configure([&](meowt::AppConfig& c) { c.reserveConfigUrl = m_Server.Url(path); });
    bool done = false;
    std::optional<meowt::ReserveConfig> got;
    // The callback writes to locals by reference, so Fetch must not return before it has run.
    // PumpUntil waits for done, which is set for a failed download too; got alone could not tell
    // "no answer yet" from "nothing usable".
    meowt::ReserveConst::FetchConfig([&](std::optional<meowt::ReserveConfig> c) {
      done = true;
      got = std::move(c);
    });
    EXPECT_TRUE(PumpUntil([&] { return done; })) << path;
    return got;
  }
};

TEST_F(ReserveConfigDownloadTest, TheServedCampaignIsReadAndKeptForTheRun) {
  const std::optional<meowt::ReserveConfig> got = Fetch("/AppConfig.json");
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->app_id, "210987");
  EXPECT_EQ(got->reward_id, "1002");
  EXPECT_TRUE(got->is_open);
  EXPECT_TRUE(meowt::ReserveConst::IsOffered(*got));
  // A second fetch in the run answers from memory.
  const std::optional<meowt::ReserveConfig> again = Fetch("/AppConfig.json");
  ASSERT_TRUE(again.has_value());
  // Two fetches with one hit show that the second never went to the server.
  EXPECT_EQ(m_Server.HitCount("/AppConfig.json"), 1);
}

TEST_F(ReserveConfigDownloadTest, BrokenOrUnusableDocumentsGiveNothingAndALogLine) {
  MEOWT_REQUIRE_TEST_BUILD();
  m_Server.SetDocument("/no-app.json", R"({"reward_id":"1002","is_open":true})");
  m_Server.SetDocument("/bad-reward.json", R"({"app_id":"1","reward_id":"nope","is_open":true})");
  m_Server.SetDocument("/wrong-types.json", R"({"app_id":5,"reward_id":[1],"is_open":"yes"})");
  struct Case {
    const char* path;
    const char* logged;
  };
  // An empty text means that some line must be logged but its wording is left open, as for the
  // null document and the wrong types. The address /missing.json is not set up here and gives the
  // same line as the broken document.
  const Case cases[] = {
      {"/broken.json", "预约配置下载失败"},   {"/null.json", ""},        {"/no-app.json", "缺少 app_id"},
      {"/bad-reward.json", "reward_id=nope"}, {"/wrong-types.json", ""}, {"/missing.json", "预约配置下载失败"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // A configuration already held would be returned without a download, so every case begins with
    // none.
    meowt::ReserveConst::ResetForTests();
    engine::LogCapture log;
    EXPECT_FALSE(Fetch(c.path).has_value());
    // The held value must stay empty as well, or the next fetch would answer with a rejected
    // document.
    EXPECT_FALSE(meowt::ReserveConst::ReserveConfig.has_value());
    if (*c.logged != '\0') {
      EXPECT_TRUE(log.Contains(c.logged));
    } else {
      EXPECT_FALSE(log.Entries().empty());
    }
  }
}

}  // namespace
