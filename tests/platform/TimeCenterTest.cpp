/*
 * Drives the time center against a local test server and checks how it gets, keeps and reports the
 * time. Sources are asked in order, up to three attempts each, and a response counts when its Date
 * header can be read and lies near the device's year. After a success the time moves on with the
 * elapsed clock; until then, and in a test build, callers get the device clock. The center is
 * shared by the whole process, so each test sets its sources and clocks through Make and then
 * pumps until no request is in flight. Checks of the retry flow rest on the exact log lines and on
 * how far the HTTP client's sent count has risen.
 */
#include <gtest/gtest.h>

#include "devserver/SilentPort.h"
#include "platform/time/TimeCenter.h"
#include "support/WebTestFixture.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using meowt::TimeCenter;
using meowt::WebRequestErrorType;
using namespace std::chrono_literals;

class TimeCenterTest : public meowt::test::WebTest {
protected:
  void SetUp() override {
    WebTest::SetUp();
    // Version 1.0.1 makes this a test build, where GetTime returns the device clock even once a
    // server time is known. Tests of release behaviour switch to 1.0.0 themselves.
    UseVersion("1.0.1");
    m_Device = std::chrono::system_clock::now();
  }
  void TearDown() override {
    // The center outlives the test; its clocks must not point into this fixture.
    TimeCenter::Instance().SetElapsedClock(nullptr);
    // Browser mode gives up on a source that cannot be read instead of retrying it, so it must not
    // carry over into the next test.
    TimeCenter::Instance().SetBrowserPage(false);
    WebTest::TearDown();
  }

  // A time center with these sources whose device clock reads m_Device.
  TimeCenter& Make(std::vector<std::string> sources) {
    // The configuration goes in before Instance() is called because the center reads the source
    // list when it is created.
    Configure([&](meowt::AppConfig& c) { c.timeSources = std::move(sources); });
    TimeCenter& center = TimeCenter::Instance();
    // Both clocks read fixture members at each call, so a test moves time by changing m_Device or
    // m_Wall and nothing else.
    center.SetDeviceClock([this] { return m_Device; });
    center.SetElapsedClock([this] { return m_Wall; });
    return center;
  }
  // Pumps until the center has no request in flight.
  bool PumpUntilIdle(TimeCenter& center, double wallSeconds = 10.0) {
    // Gives false when wallSeconds run out, so callers assert the result before they look at the
    // outcome.
    return PumpUntil([&] { return !center.IsRequesting(); }, wallSeconds);
  }
  // Returns the log lines that contain the text anywhere, in the order they were logged, so
  // callers can check sequence as well as count.
  static std::vector<std::string> Lines(const LogCapture& log, std::string_view part) {
    std::vector<std::string> out;
    for (const auto& e : log.Entries())
      if (e.text.find(part) != std::string::npos) out.push_back(e.text);
    return out;
  }
  static std::string Attempt(const std::string& url, int n) {
    return "尝试从 [" + url + "] 获取服务器时间 (尝试 " + std::to_string(n) + "/3)";
  }

  TimeCenter::DateTime m_Device;
  double m_Wall = 1000.0;
};

TEST_F(TimeCenterTest, FirstSourceFailsThreeTimesThenTheSecondSucceeds) {
  // 800 days back lies two calendar years before the device's year on any date.
  const std::string stale = m_Server.Url("/a.html?date_offset_days=-800");
  const std::string good = m_Server.Url("/time");
  m_Server.SetDocument("/a.html", "<html></html>", "text/html");
  // The four sources after the good one are there to stay unused: the expected flow ends with the
  // success at the second.
  TimeCenter& center = Make({stale, good, m_Server.Url("/c"), m_Server.Url("/d"), m_Server.Url("/e"), m_Server.Url("/f")});
  LogCapture log;
  center.Init();
  EXPECT_TRUE(center.IsRequesting());
  ASSERT_TRUE(PumpUntilIdle(center));

  // The attempt and switch lines whole; the outcome lines by their fixed start (they carry times).
  std::vector<std::string> flow;
  // rfind with position 0 is a test for the start of the line. Lines that carry times are reduced
  // to their fixed start so that the whole flow can be compared at once.
  for (const auto& e : log.Entries()) {
    if (e.text.rfind("尝试从", 0) == 0 || e.text.rfind("切换到", 0) == 0) flow.push_back(e.text);
    for (const char* start : {"无效的服务器时间", "成功获取"})
      if (e.text.rfind(start, 0) == 0) flow.push_back(start);
  }
  const std::vector<std::string> expected = {Attempt(stale, 1),
                                             "无效的服务器时间",
                                             Attempt(stale, 2),
                                             "无效的服务器时间",
                                             Attempt(stale, 3),
                                             "无效的服务器时间",
                                             "切换到下一个时间源: " + good,
                                             Attempt(good, 1),
                                             "成功获取"};
  EXPECT_EQ(flow, expected);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "切换到下一个时间源: " + good));
  // Three hits on the stale source and one on the good one confirm on the server's side what the
  // log claims.
  EXPECT_EQ(m_Server.HitCount("/a.html"), 3);
  EXPECT_EQ(m_Server.HitCount("/time"), 1);
  EXPECT_TRUE(center.IsServerDateTimeReady());
  // The index stays on the source that answered, here 1, while the retry count, which was used up
  // on source 0, is back at 0.
  EXPECT_EQ(center.GetCurrentRequestIndex(), 1);
  EXPECT_EQ(center.GetRetryCount(), 0);
  // Only the first ten characters are compared, because the server's time and m_Device were taken
  // at different moments.
  EXPECT_EQ(TimeCenter::FormatLocal(center.GetNetworkTime()).substr(0, 10), TimeCenter::FormatLocal(m_Device).substr(0, 10));

  LogCapture again;
  center.UpdateRequestServiceTime();
  EXPECT_TRUE(again.Has(LogLevel::Info, "已经获取到了网络时间!!!")) << "the server time is fetched once per run";
  EXPECT_FALSE(center.IsRequesting());
}

TEST_F(TimeCenterTest, AllSixSourcesFailingMeansEighteenAttemptsThenIdle) {
  m_Server.SetDocument("/p", "page", "text/html");
  // Nothing listens on this port, so the connection fails and the center meets a source that gives
  // no HTTP response at all.
  const std::string closed = "https://127.0.0.1:" + std::to_string(meowt::devserver::SilentPort::FindClosedPort()) + "/";
  struct Source {
    std::string url;
    std::string failureLine;  // the start of the line each failed attempt logs
  };
  // The query tells the test server which fault to show: no date, an unreadable date, a date
  // outside the window, a 500 or a dropped connection. An empty failureLine leaves that source's
  // failure text unchecked, though its three attempts still count.
  const std::vector<Source> sources = {
      {m_Server.Url("/p?date=none"), ""},
      {m_Server.Url("/p?date=garbage"), "解析时间失败: "},
      {m_Server.Url("/p?date_offset_days=800"), "无效的服务器时间: "},
      {m_Server.Url("/p?status=500"), "请求失败[ServerError]: " + m_Server.Url("/p?status=500") + " 错误: fault status 500"},
      {m_Server.Url("/p?drop=1"), "请求失败[Other]: " + m_Server.Url("/p?drop=1") + " 错误: error"},
      {closed, "请求失败[Other]: " + closed + " 错误: error"},
  };
  std::vector<std::string> urls;
  for (const auto& s : sources) urls.push_back(s.url);
  TimeCenter& center = Make(urls);
  // The client is shared by the process and its count keeps rising, so the tests compare
  // differences and not absolute values.
  const std::uint64_t sentBefore = engine::HttpClient::Shared().GetSentCount();
  LogCapture log;
  center.Init();
  ASSERT_TRUE(PumpUntilIdle(center));

  std::vector<std::string> expected;
  for (const auto& s : sources)
    for (int n = 1; n <= 3; ++n) expected.push_back(Attempt(s.url, n));
  EXPECT_EQ(Lines(log, "尝试从"), expected);
  for (const auto& s : sources) {
    if (s.failureLine.empty()) continue;
    const auto lines = Lines(log, s.failureLine);
    EXPECT_EQ(lines.size(), 3u) << s.failureLine;
  }
  const auto switches = Lines(log, "切换到下一个时间源: ");
  // Six sources allow five moves, yet there are six lines: giving up on the last source logs a
  // switch as well, which names that same source.
  ASSERT_EQ(switches.size(), 6u);
  EXPECT_EQ(switches.back(), "切换到下一个时间源: " + closed) << "after the last source the log names it again";
  EXPECT_EQ(engine::HttpClient::Shared().GetSentCount() - sentBefore, 18u);
  // After the last failure the index returns to 0 and the retry count to 0, but no new round
  // begins by itself.
  EXPECT_EQ(center.GetCurrentRequestIndex(), 0);
  EXPECT_EQ(center.GetRetryCount(), 0);
  EXPECT_FALSE(center.IsServerDateTimeReady());

  // A retry that was merely scheduled would go out during this pause and raise the sent count
  // above 18.
  PumpFor(0.2);
  EXPECT_EQ(engine::HttpClient::Shared().GetSentCount() - sentBefore, 18u) << "no attempt follows in this run";
  EXPECT_EQ(center.GetTime(), m_Device);
}

TEST_F(TimeCenterTest, OnABrowserPageAnUnreadableSourceIsSaidOnceAndEndsTheRequests) {
  m_Server.SetDocument("/p", "page", "text/html");
  const std::string closed = "https://127.0.0.1:" + std::to_string(meowt::devserver::SilentPort::FindClosedPort()) + "/";
  const std::string good = m_Server.Url("/time");
  const std::string notice = "此页面无法读取时间源 [";
  struct Case {
    const char* name;
    std::string url;
  };
  // What a page meets from a site that does not allow its origin: no readable "Date", or no
  // answer at all.
  for (const Case& c : {Case{"no readable Date", m_Server.Url("/p?date=none")}, Case{"no answer", closed}}) {
    SCOPED_TRACE(c.name);
    // On the second pass the center already exists, so the configured list alone would have no
    // effect and SetServerList must replace it.
    TimeCenter& center = Make({c.url, good});
    center.SetServerList({c.url, good});  // the configured list is read once, at creation
    center.SetBrowserPage(true);
    const std::uint64_t sentBefore = engine::HttpClient::Shared().GetSentCount();
    LogCapture log;
    center.Init();
    ASSERT_TRUE(PumpUntilIdle(center));
    PumpFor(0.2);
    // One attempt at the first source and none at the good one: a blocked page neither retries nor
    // moves on.
    EXPECT_EQ(Lines(log, "尝试从"), std::vector<std::string>{Attempt(c.url, 1)});
    EXPECT_EQ(engine::HttpClient::Shared().GetSentCount() - sentBefore, 1u);
    ASSERT_EQ(Lines(log, notice).size(), 1u);
    EXPECT_NE(Lines(log, notice).front().find(c.url), std::string::npos);
    EXPECT_TRUE(center.AreSourcesBlocked());
    EXPECT_FALSE(center.IsServerDateTimeReady());
    EXPECT_EQ(center.GetTime(), m_Device);
    // Asking again by hand must not send a request or repeat the notice while the sources count as
    // blocked.
    center.UpdateRequestServiceTime();
    PumpFor(0.2);
    EXPECT_EQ(engine::HttpClient::Shared().GetSentCount() - sentBefore, 1u) << "nothing more is asked in this run";
    EXPECT_EQ(Lines(log, notice).size(), 1u) << "said once";
  }
  // A server fault may pass: retried as on the desktop, then the next source answers.
  const std::string fault = m_Server.Url("/p?status=500");
  TimeCenter& center = Make({fault, good});
  center.SetServerList({fault, good});
  center.SetBrowserPage(true);
  LogCapture log;
  center.Init();
  ASSERT_TRUE(PumpUntil([&] { return center.IsServerDateTimeReady(); }, 10.0));
  // Three attempts at the faulty source and one at the good one make four. A 500 is an answer the
  // page can read, so it does not count as blocked.
  EXPECT_EQ(Lines(log, "尝试从").size(), 4u);
  EXPECT_TRUE(Lines(log, notice).empty());
  EXPECT_FALSE(center.AreSourcesBlocked());
}

TEST_F(TimeCenterTest, TestBuildAlwaysAnswersWithTheDeviceTime) {
  // 100 days back crosses at most one New Year, so the real server time still falls within the
  // year window and is accepted.
  m_Device -= 100 * 24h;
  TimeCenter& center = Make({m_Server.Url("/time")});
  center.Init();
  ASSERT_TRUE(PumpUntilIdle(center));
  ASSERT_TRUE(center.IsServerDateTimeReady());
  EXPECT_EQ(center.GetTime(), m_Device);
  EXPECT_EQ(center.GetUTCNow(), m_Device);
  // GetNetworkTime gives the server's time even in a test build. The five seconds allow for the
  // request and the pumping.
  const auto drift = center.GetNetworkTime() - std::chrono::system_clock::now();
  EXPECT_LT(std::chrono::abs(drift), 5s) << "the server time itself is still kept";
}

TEST_F(TimeCenterTest, ServerTimeIgnoresTheDeviceClockAndFollowsRealTime) {
  UseVersion("1.0.0");  // a release build
  // The device runs 40 days behind, far more than the 5 s tolerance below, so a device time cannot
  // be mistaken for the server's.
  m_Device -= 40 * 24h;
  TimeCenter& center = Make({m_Server.Url("/time")});
  EXPECT_EQ(center.GetTime(), m_Device) << "the device clock until a server time arrives";
  EXPECT_EQ(center.GetNetworkTime(), m_Device) << "never the empty server time plus the elapsed seconds";
  center.Init();
  ASSERT_TRUE(PumpUntilIdle(center));
  ASSERT_TRUE(center.IsServerDateTimeReady());
  // m_Wall stands still unless the test moves it, so later readings can be compared with this one
  // exactly.
  const TimeCenter::DateTime fetched = center.GetTime();
  EXPECT_LT(std::chrono::abs(fetched - std::chrono::system_clock::now()), 5s);

  m_Device += 3 * 24h;  // the player moves the date
  EXPECT_EQ(center.GetTime(), fetched);
  m_Clock.Advance(10.0);  // the frame clock: a headless run steps it far faster than real time
  EXPECT_EQ(center.GetTime(), fetched) << "server time follows the wall clock, not the frames";
  m_Wall += 10.0;  // ten seconds of real time pass
  // The result is the fetched time plus the elapsed seconds since then: m_Wall went from 1000 to
  // 1010, so ten seconds are added.
  EXPECT_EQ(center.GetTime(), fetched + 10s);
  EXPECT_EQ(center.GetUTCNow(), center.GetTime());
}

TEST_F(TimeCenterTest, NoNetworkOrARequestInFlightStartsNothing) {
  // The delay of 300 ms keeps the request in flight while the calls below are made.
  TimeCenter& center = Make({m_Server.Url("/time?delay_ms=300")});
  engine::NetworkStatus::SetProvider([] { return engine::NetworkReachability::NotReachable; });
  const std::uint64_t sentBefore = engine::HttpClient::Shared().GetSentCount();
  LogCapture log;
  center.Init();
  EXPECT_TRUE(log.Has(LogLevel::Warning, "无网络连接，暂停获取服务器时间..."));
  EXPECT_FALSE(center.IsRequesting());
  EXPECT_EQ(engine::HttpClient::Shared().GetSentCount(), sentBefore);

  // Mobile data is enough to start a request; the center does not wait for WiFi.
  engine::NetworkStatus::SetProvider([] { return engine::NetworkReachability::ReachableViaCarrierDataNetwork; });
  center.Init();
  EXPECT_TRUE(center.IsRequesting());
  // Unlike Init, this call leaves a running request alone: it logs a warning and the sent count
  // rises by one in all, from the Init above.
  center.UpdateRequestServiceTime();
  EXPECT_TRUE(log.Has(LogLevel::Warning, "正在请求网络中..."));
  EXPECT_EQ(engine::HttpClient::Shared().GetSentCount(), sentBefore + 1);
  // A second Init while a request is in flight replaces it instead of running two cycles.
  center.Init();
  EXPECT_EQ(engine::HttpClient::Shared().GetSentCount(), sentBefore + 2);
  ASSERT_TRUE(PumpUntilIdle(center));
  // The pause is longer than the 300 ms delay, so a late answer to the replaced request would show
  // up here as a second success line.
  PumpFor(0.4);
  EXPECT_TRUE(center.IsServerDateTimeReady());
  EXPECT_EQ(Lines(log, "成功获取服务器时间").size(), 1u);
  EXPECT_EQ(engine::HttpClient::Shared().GetSentCount(), sentBefore + 2);
}

TEST_F(TimeCenterTest, ValidityWindowIsTheDeviceYearAndOneEitherSide) {
  TimeCenter& center = Make({});
  // Builds the instant from local calendar fields, with mktime settling daylight saving, so the
  // year limits fall at local midnight.
  auto local = [](int year, int month, int day, int hour, int minute) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
  };
  m_Device = local(2025, 6, 15, 12, 0);
  struct Case {
    TimeCenter::DateTime time;
    bool valid;
  };
  // With the device in 2025 the accepted years are 2024 to 2026. The first minute of 2024 and the
  // last of 2026 pass; one minute outside either end fails, so whole calendar years count and not
  // a span of 365 days.
  const Case cases[] = {
      {local(2024, 1, 1, 0, 0), true},
      {local(2023, 12, 31, 23, 59), false},
      {local(2026, 12, 31, 23, 59), true},
      {local(2027, 1, 1, 0, 0), false},
  };
  for (const Case& c : cases) EXPECT_EQ(center.IsValidServerTime(c.time), c.valid) << TimeCenter::FormatLocal(c.time);
}

TEST_F(TimeCenterTest, SmallHelpersFollowTheirTables) {
  struct Classified {
    const char* text;
    WebRequestErrorType type;
  };
  // Matching respects case: "timed out" gives Timeout, while "Request Timed Out" falls through to
  // Other. A status such as 404 is recognised even inside an HTML page.
  for (const Classified& c :
       {Classified{"Operation timed out after 3000 ms", WebRequestErrorType::Timeout},
        Classified{"Could not resolve host: x", WebRequestErrorType::NetworkUnavailable},
        Classified{"connect: network unreachable", WebRequestErrorType::NetworkUnavailable},
        Classified{"<h1>404</h1>", WebRequestErrorType::ServerError}, Classified{"fault status 500", WebRequestErrorType::ServerError},
        Classified{"Request Timed Out", WebRequestErrorType::Other}, Classified{"error", WebRequestErrorType::Other}})
    EXPECT_EQ(TimeCenter::ClassifyError(c.text), c.type) << c.text;

  TimeCenter& center = Make({"https://a", "https://b"});
  EXPECT_EQ(center.CurrentTimeSource(), "https://a");
  center.SetServerList({});
  EXPECT_EQ(center.CurrentTimeSource(), "") << "an empty list names no source";
  // With no source to ask, the call returns without starting a request, so the center does not
  // hang in the requesting state.
  center.RequestServiceTime();
  EXPECT_FALSE(center.IsRequesting());

  struct Reach {
    int value;
    const char* text;
  };
  // The value 7 lies outside the three known states and must give the text for unknown. The lambda
  // copies the number because the provider outlives the loop variable.
  for (const Reach& r : {Reach{0, "无网络"}, Reach{1, "移动数据"}, Reach{2, "WiFi/LAN"}, Reach{7, "未知"}}) {
    engine::NetworkStatus::SetProvider([v = r.value] { return static_cast<engine::NetworkReachability>(v); });
    EXPECT_EQ(center.GetConnectionType(), r.text) << r.value;
  }
}

TEST_F(TimeCenterTest, DateHeaderGivesItsInstantOrNothingEvenCenturiesAway) {
  struct Case {
    const char* name;
    const char* value;
    // Empty means the header gives no time. It has to differ from 0, which is a real instant: the
    // third case is the epoch itself.
    std::optional<std::int64_t> seconds;
  };
  // The lower-case "date" is found, since header names ignore case, while "X-Date" is a different
  // header and gives nothing.
  const Case cases[] = {
      {"Date", "Sun, 06 Nov 1994 08:49:37 GMT", 784111777},
      {"date", "Wed, 30 Dec 2026 22:00:00 GMT", 1798668000},
      {"Date", "Thu, 01 Jan 1970 00:00:00 GMT", 0},
      {"Date", "not a date", std::nullopt},
      {"X-Date", "Sun, 06 Nov 1994 08:49:37 GMT", std::nullopt},
      // Past what the clock holds: refused, not wrapped into some other instant.
      {"Date", "Fri, 31 Dec 9999 23:59:59 GMT", std::nullopt},
      {"Date", ", 3 Dec 20266 22:00:00 GMT", std::nullopt},
  };
  for (const Case& c : cases) {
    engine::HttpHeaders headers;
    headers.emplace(c.name, c.value);
    LogCapture log;
    const std::optional<TimeCenter::DateTime> time = TimeCenter::ReadDateHeader(headers);
    // Asserted and not just expected, because the next lines read both optionals when a time is
    // present.
    ASSERT_EQ(time.has_value(), c.seconds.has_value()) << c.value;
    if (time) {
      EXPECT_EQ(std::chrono::system_clock::to_time_t(*time), *c.seconds) << c.value;
    } else if (std::string_view(c.name) == "Date") {
      // A Date header that is there but cannot be used leaves a log line. The "X-Date" case is
      // left out, as no Date header was present to parse.
      EXPECT_TRUE(log.Contains("解析时间失败")) << c.value;
    }
  }
}

}  // namespace
