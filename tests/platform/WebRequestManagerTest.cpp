/*
 * Checks how WebRequestManager fetches JSON records and pictures over HTTPS, using a local server
 * that counts its hits. FetchJson starts a download and pumps frames until a callback has filled
 * m_Records or raised m_Failures. The tests compare those two members, the captured log lines and
 * the server's counters. m_Records and m_Failures persist between calls within a test, so a second
 * FetchJson needs them emptied first. Callbacks and log texts are both part of the checked
 * behaviour, so rewording a log line in the manager breaks tests here.
 */
#include <gtest/gtest.h>

#include "framework/json/JsonField.h"
#include "platform/web/WebRequestManager.h"
#include "support/WebTestFixture.h"

namespace meowt {

// A record shaped like the remote reservation campaign, declared like every saved record.
struct TestReserveConfig {
  std::string app_id;
  // This default is asserted: when "reward_type" holds the text "three", the member must still
  // read 0 afterwards.
  int reward_type = 0;
  std::string reward_id;
  bool is_open = false;
  // Stored in JSON under "reward_list", not under the member's own name, so [4,5] in the lenient
  // document ends up here.
  std::vector<int> rewards;
  MEOWT_RECORD(TestReserveConfig, MEOWT_FIELD(app_id), MEOWT_FIELD(reward_type), MEOWT_FIELD(reward_id), MEOWT_FIELD(is_open),
               MEOWT_FIELD_AS("reward_list", rewards));
};

}  // namespace meowt

namespace {

using engine::LogCapture;
using engine::LogLevel;
using meowt::TestReserveConfig;
using meowt::WebRequestManager;

class WebRequestManagerTest : public meowt::test::WebTest {
protected:
  void SetUp() override {
    WebTest::SetUp();
    UseVersion("1.0.1");  // test build: the game log is written
  }

  // Downloads `url` as a TestReserveConfig and pumps until an outcome arrives.
  void FetchJson(const std::string& url) {
    // Both callbacks write to fixture members, so an outcome stays readable after this method has
    // returned.
    WebRequestManager::Instance().DownloadJson<TestReserveConfig>(
        url, [this](TestReserveConfig c) { m_Records.push_back(c); }, [this] { ++m_Failures; });
    // Either outcome ends the wait, so a failed download does not run into the pump's limit. A
    // record left from an earlier call would satisfy the condition too, and the caller would then
    // look at stale data.
    EXPECT_TRUE(PumpUntil([&] { return !m_Records.empty() || m_Failures > 0; })) << url;
  }

  // Collects records rather than keeping the last one, so that a success delivered twice shows up
  // as a size of 2.
  std::vector<TestReserveConfig> m_Records;
  int m_Failures = 0;
};

TEST_F(WebRequestManagerTest, AnythingButHttpsFailsAtOnceWithoutNetworkAccess) {
  const std::string plain = "http://127.0.0.1:" + std::to_string(m_Server.Port()) + "/AppConfig.json";
  // The scheme check is case-sensitive: an upper-case HTTPS link to the same server is refused
  // like plain HTTP.
  const std::string upper = "HTTPS://127.0.0.1:" + std::to_string(m_Server.Port()) + "/AppConfig.json";
  // The client is shared by the whole process and may have sent requests for earlier tests, so the
  // count is compared with this starting value and not with zero.
  const std::uint64_t sentBefore = engine::HttpClient::Shared().GetSentCount();
  for (const std::string& url : {plain, upper, std::string(), std::string("ftp://example.org/a.json")}) {
    // A fresh capture for each link, because the links share the same message and one from the
    // previous round would hide a missing one.
    LogCapture log;
    int failures = 0, successes = 0;
    WebRequestManager::Instance().DownloadJson<TestReserveConfig>(
        url, [&](TestReserveConfig) { ++successes; }, [&] { ++failures; });
    // No frame has been pumped since the call, so the failure action must have run inside
    // DownloadJson itself.
    EXPECT_EQ(failures, 1) << "'" << url << "' fails before any frame";
    EXPECT_EQ(successes, 0);
    EXPECT_TRUE(log.Has(LogLevel::Error, "无效的JSON HTTPS链接！请确保链接以https://开头且不为空")) << url;

    int iconFailures = 0;
    WebRequestManager::Instance().DownloadIcon(
        url, [](std::shared_ptr<engine::Sprite>) {}, [&] { ++iconFailures; });
    EXPECT_EQ(iconFailures, 1) << url;
    EXPECT_TRUE(log.Has(LogLevel::Error, "无效的Icon HTTPS链接！请确保链接以https://开头且不为空")) << url;
  }
  // Gives a request that was queued by mistake the frames to go out before the counters are
  // compared.
  Step(5);
  EXPECT_EQ(engine::HttpClient::Shared().GetSentCount(), sentBefore);
  EXPECT_EQ(m_Server.HitCount("/AppConfig.json"), 0);
}

TEST_F(WebRequestManagerTest, JsonDocumentBecomesARecord) {
  LogCapture log;
  FetchJson(m_Server.Url("/AppConfig.json"));
  ASSERT_EQ(m_Records.size(), 1u);
  EXPECT_EQ(m_Failures, 0);
  EXPECT_EQ(m_Records[0].app_id, "210987");
  EXPECT_EQ(m_Records[0].reward_id, "1002");
  EXPECT_TRUE(m_Records[0].is_open);
  // Matches the beginning of the body only, so the rest of the document may change without
  // breaking this line.
  EXPECT_TRUE(log.Contains("JSON下载成功，内容：{\"app_id\":\"210987\""));
  EXPECT_TRUE(log.Has(LogLevel::Info, "TestReserveConfig 反序列化成功！"));

  // Read leniently, as saved records are: a member of the wrong kind keeps its default (with
  // an error line), a missing one too, unknown ones are ignored, and renamed ones are found.
  m_Server.SetDocument("/lenient.json", R"({"app_id":"1","reward_type":"three","reward_list":[4,5],"extra":true})");
  // Without this the first record would end the next wait at once, and the checks below would read
  // it instead of the lenient one.
  m_Records.clear();
  LogCapture lenient;
  FetchJson(m_Server.Url("/lenient.json"));
  ASSERT_EQ(m_Records.size(), 1u);
  EXPECT_EQ(m_Records[0].app_id, "1");
  EXPECT_EQ(m_Records[0].reward_type, 0);
  EXPECT_EQ(m_Records[0].rewards, (std::vector<int>{4, 5}));
  EXPECT_FALSE(m_Records[0].is_open);
  // The error line names the record and the member, which is how a wrong kind in a remote document
  // can be traced.
  EXPECT_TRUE(lenient.Contains("TestReserveConfig.reward_type"));
}

// Runs each kind of failure through the same steps: a document without a record, one that does not
// parse, an HTTP error status and a failed transfer. Each must end in one failure action, no
// record, and a log line that starts with the text in the table.
TEST_F(WebRequestManagerTest, JsonFailuresEndInTheFailureActionWithTheirLogLine) {
  struct Case {
    const char* path;
    LogLevel level;
    // Beginning of the expected line. What follows it, such as the parser's detail, is left free.
    const char* text;
  };
  const Case cases[] = {
      {"/null.json", LogLevel::Error, "JSON反序列化失败：TestReserveConfig 实例为null"},
      {"/broken.json", LogLevel::Error, "JSON反序列化失败：[json.exception.parse_error"},
      {"/missing.json", LogLevel::Error, "JSON下载失败！错误：HTTP/1.1 404，响应码：404"},
      {"/AppConfig.json?drop=1", LogLevel::Error, "JSON下载失败！错误："},
  };
  for (const Case& c : cases) {
    LogCapture log;
    m_Records.clear();
    m_Failures = 0;
    FetchJson(m_Server.Url(c.path));
    // FetchJson returns at the first outcome; these extra frames would reveal a second failure
    // action or a late success.
    PumpFor(0.05);
    EXPECT_EQ(m_Failures, 1) << c.path;
    EXPECT_TRUE(m_Records.empty()) << c.path;
    // rfind with position 0 can match only at the start of the text, so this is a "starts with"
    // test. The level must match in the same entry.
    const bool found = std::any_of(log.Entries().begin(), log.Entries().end(),
                                   [&](const LogCapture::Entry& e) { return e.level == c.level && e.text.rfind(c.text, 0) == 0; });
    EXPECT_TRUE(found) << c.path << ": no log line starting with " << c.text;
  }
}

TEST_F(WebRequestManagerTest, MissingActionsAreReportedAndTheDownloadStillRuns) {
  LogCapture log;
  WebRequestManager::Instance().DownloadJson<TestReserveConfig>(m_Server.Url("/AppConfig.json"), nullptr, nullptr);
  WebRequestManager::Instance().DownloadIcon(m_Server.Url("/image.png"), nullptr, nullptr);
  // Checked before any frame is pumped: the four warnings are written while the two calls are
  // being made.
  for (const char* text : {"成功回调未赋值！", "失败回调未赋值！", "Icon下载成功回调未赋值！", "Icon下载失败回调未赋值！"})
    EXPECT_TRUE(log.Has(LogLevel::Warning, text)) << text;
  // With no callbacks to count, the log is the only sign that both downloads ran through to their
  // conversion step.
  ASSERT_TRUE(PumpUntil([&] { return log.Contains("反序列化成功") && log.Contains("开始转换为Sprite"); }));
}

TEST_F(WebRequestManagerTest, PictureBecomesASpriteOfItsSize) {
  LogCapture log;
  std::shared_ptr<engine::Sprite> sprite;
  int failures = 0;
  // Width and height differ, 37 against 23, so swapping them anywhere on the way to the sprite
  // would be noticed.
  WebRequestManager::Instance().DownloadIcon(
      m_Server.Url("/image.png?w=37&h=23"), [&](std::shared_ptr<engine::Sprite> s) { sprite = std::move(s); }, [&] { ++failures; });
  // A failure ends the wait as well; the assertion after it then reports the missing sprite
  // without using up the whole limit.
  ASSERT_TRUE(PumpUntil([&] { return sprite != nullptr || failures > 0; }));
  ASSERT_TRUE(sprite);
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(sprite->GetSize(), engine::Vec2(37, 23));
  ASSERT_TRUE(sprite->GetTexture());
  EXPECT_EQ(sprite->GetTexture()->GetWidth(), 37);
  EXPECT_EQ(sprite->GetTexture()->GetHeight(), 23);
  EXPECT_TRUE(log.Has(LogLevel::Info, "Icon下载成功，开始转换为Sprite！"));

  LogCapture broken;
  int brokenFailures = 0;
  WebRequestManager::Instance().DownloadIcon(
      m_Server.Url("/notimage.png"), [](std::shared_ptr<engine::Sprite>) {}, [&] { ++brokenFailures; });
  // The transfer itself delivers bytes here; it is the decoding that fails, and it must reach the
  // same failure action as a failed download.
  ASSERT_TRUE(PumpUntil([&] { return brokenFailures > 0; }));
  EXPECT_TRUE(broken.Contains("Icon下载失败！错误：unsupported picture format"));
  // A null texture is accepted and gives a null sprite.
  EXPECT_EQ(WebRequestManager::CreateSpriteFromTexture2D(nullptr), nullptr);
}

TEST_F(WebRequestManagerTest, StoppingTheReturnedRoutineAbortsTheDownload) {
  // Shared by both actions, since after Stop() neither success nor failure may be reported.
  int outcomes = 0;
  engine::RoutineHandle download = WebRequestManager::Instance().DownloadJson<TestReserveConfig>(
      m_Server.Url("/AppConfig.json?delay_ms=300"), [&](TestReserveConfig) { ++outcomes; }, [&] { ++outcomes; });
  // Waits until the server has the request, so Stop() hits a transfer under way and not one still
  // waiting to start. Hits are looked up by path without the query, which is why delay_ms is
  // missing here.
  ASSERT_TRUE(PumpUntil([&] { return m_Server.HitCount("/AppConfig.json") == 1; }));
  EXPECT_TRUE(download.IsRunning());
  download.Stop();
  // The answer is due 300 ms after the request, so 0.6 s leaves time for it to arrive if the stop
  // had not worked.
  PumpFor(0.6);
  EXPECT_EQ(outcomes, 0);
}

}  // namespace
