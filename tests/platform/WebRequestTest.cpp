/*
 * Exercises WebRequest against a local HTTPS server: time-outs, repeated transfers, the choice
 * between body and header callbacks, form posts, stopping, and a certificate the client does not
 * trust. An Outcomes object supplies the callbacks and records what arrives, and the tests pump
 * frames until its total rises. Many tests go on pumping after that, because a request must report
 * once and stay quiet afterwards. The callbacks point back into the Outcomes object, so it is
 * declared before the request that uses it and outlives it.
 */
#include <gtest/gtest.h>

#include "platform/web/WebRequest.h"
#include "support/WebTestFixture.h"

namespace {

using Framework::WebRequest;

// Counts what a request delivered to each of its callbacks.
struct Outcomes {
  std::vector<std::string> successes;
  std::vector<std::string> errors;
  std::vector<engine::HttpHeaders> headers;
  // Serves as the wait condition: above zero means that some callback has fired, whichever it was.
  std::size_t Total() const { return successes.size() + errors.size() + headers.size(); }

  // The returned callback captures this object's address, so an Outcomes must be neither moved nor
  // destroyed while a request may still call it.
  WebRequest::SuccessCallBack OnSuccess() {
    return [this](const std::string& body) { successes.push_back(body); };
  }
  WebRequest::ErrorCallBack OnError() {
    return [this](const std::string& text) { errors.push_back(text); };
  }
  WebRequest::HeaderCallback OnHeaders() {
    return [this](const engine::HttpHeaders& h) { headers.push_back(h); };
  }
};

class WebRequestTest : public meowt::test::WebTest {};

// One way for a time-out to be noticed. The two values decide whether the frame watcher or the
// transfer's own limit gets there first.
struct TimeOutCase {
  // Becomes the last part of the generated test name, so it must be unique and limited to letters,
  // digits and underscores.
  const char* name;
  const char* path;  // the server answers after the time-out
  double clockStep;  // seconds the time-out clock moves per frame; 0 freezes the watcher
};

// GoogleTest finds this by argument lookup and prints the case's name in messages; otherwise it
// would print the struct's raw bytes.
void PrintTo(const TimeOutCase& c, std::ostream* os) { *os << c.name; }

class WebRequestTimeOutTest : public WebRequestTest, public ::testing::WithParamInterface<TimeOutCase> {
protected:
  void TearDown() override {
    // The clock setting is static and holds a pointer to this fixture's member, so it is reset
    // before the member is destroyed. Left in place, it would dangle for the next test.
    WebRequest::SetTimeOutClock(nullptr);
    WebRequestTest::TearDown();
  }
  engine::ManualClock m_TimeOutClock;
};

// Either the frame watcher or the transfer's own limit may notice first; the caller sees one
// "Request Timed Out" and nothing of the late answer.
TEST_P(WebRequestTimeOutTest, ReportsRequestTimedOutOnceAndDropsTheLateAnswer) {
  const TimeOutCase& c = GetParam();
  WebRequest::SetTimeOutClock(&m_TimeOutClock);
  Outcomes out;
  WebRequest request(m_Server.Url(c.path), out.OnSuccess(), out.OnError(), out.OnHeaders());
  request.SetTimeOut(1);
  request.Start();
  // The time-out clock stands still until the server holds the request, so that its answer is
  // certainly a late one.
  ASSERT_TRUE(PumpUntil([&] { return m_Server.HitCount("/time") == 1; }, 2.0));
  // Moves the time-out clock once per pumped frame. With a step of 0.1 the 1 s limit is reached
  // after about ten frames; with 0.0 it never is, and only the transfer's own limit can end the
  // request.
  const auto tick = [&] {
    m_TimeOutClock.Advance(c.clockStep);
    return out.Total() > 0;
  };
  // Opened after the server has the request, so the reason checked at the end was logged during
  // the time-out.
  engine::LogCapture log;
  ASSERT_TRUE(PumpUntil(tick, 4.0));
  // The "&& false" keeps the wait from ending early, so the full second is pumped while the clock
  // goes on moving. In the slower case the time-out falls at about 1 s and the answer at 1.8 s,
  // inside this extra second.
  PumpUntil([&] { return tick() && false; }, 1.0);  // past the moment the server answers
  EXPECT_EQ(out.errors, std::vector<std::string>{"Request Timed Out"});
  EXPECT_TRUE(out.successes.empty());
  EXPECT_TRUE(out.headers.empty());
  EXPECT_FALSE(request.IsRunning());
  // A time-out is not followed by another transfer here: the server saw the request once.
  EXPECT_EQ(m_Server.HitCount("/time"), 1);
  EXPECT_TRUE(log.Contains("Request failed (time-out: ")) << "the log says why";
}

// In the first case about ten frames pass before the answer due at 700 ms; in the second the
// watcher's clock stands still and 1 s of real time passes before the answer due at 1.8 s.
INSTANTIATE_TEST_SUITE_P(Cases, WebRequestTimeOutTest,
                         ::testing::Values(TimeOutCase{"WatcherFirst", "/time?delay_ms=700", 0.1},
                                           TimeOutCase{"TransferFirst", "/time?delay_ms=1800", 0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A headless run steps the frame clock by fixed amounts, far faster than real time: the
// time-out still means seconds of wall-clock time.
TEST_F(WebRequestTest, FastFixedStepFramesDoNotShortenTheTimeOut) {
  Outcomes out;
  WebRequest request(m_Server.Url("/time?delay_ms=300"), out.OnSuccess(), out.OnError(), out.OnHeaders());
  request.SetTimeOut(3);
  request.Start();
  // Each frame counts as 0.25 s, so a limit of 3 s measured in frame time would expire after 12
  // frames, long before the answer that takes 300 ms of real time.
  ASSERT_TRUE(PumpUntil([&] { return out.Total() > 0; }, 5.0, 0.25));  // 4 s of frame time per 16 frames
  // The streamed part is evaluated only if the check fails, so front() is not called on an empty
  // vector.
  EXPECT_TRUE(out.errors.empty()) << out.errors.front();
  EXPECT_EQ(out.successes.size(), 1u);
}

TEST_F(WebRequestTest, ResendCountRetriesFailedTransfersAndDeliversOnlyTheLastOutcome) {
  struct Case {
    const char* key;
    // How many transfers the server is asked to fail for this key.
    int failures;
    std::vector<std::string> successes;
    std::vector<std::string> errors;
    const char* log;
  };
  // With three transfers allowed, two failures leave the third to succeed, while three use them
  // all up and the last one's text is delivered. The earlier failures never reach the error
  // callback.
  const Case cases[] = {
      {"third-succeeds", 2, {"success after 2 failures"}, {}, "Request Success success after 2 failures"},
      {"all-fail", 3, {}, {"failure 3 of 3"}, "Request Error ProtocolError"},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    Outcomes out;
    const std::string path = "/flaky?key=" + std::string(c.key) + "&fail=" + std::to_string(c.failures);
    WebRequest request(m_Server.Url(path), out.OnSuccess(), out.OnError(), out.OnHeaders());
    // The number is the total of transfers, not of repeats after the first: 3 gives three hits on
    // the server.
    request.SetErrorReSendNum(3);
    request.Start();
    ASSERT_TRUE(PumpUntil([&] { return out.Total() > 0; })) << c.key;
    // Extra frames in which a further transfer or a second callback would show.
    PumpFor(0.1);
    EXPECT_EQ(out.successes, c.successes) << c.key;
    EXPECT_EQ(out.errors, c.errors) << c.key;
    EXPECT_TRUE(out.headers.empty()) << c.key;
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, c.log)) << c.key;
  }
  // 3 hits for the case that succeeds at the third transfer plus 3 for the one that fails
  // throughout; the counter ignores the key in the query.
  EXPECT_EQ(m_Server.HitCount("/flaky"), 6) << "three transfers for each request";

  Outcomes again;
  WebRequest twice(m_Server.Url("/time?status=500"), again.OnSuccess(), again.OnError(), again.OnHeaders());
  twice.SetErrorReSendNum(2);
  // Starts the same object again after it has failed. Two runs of two transfers make 4 hits; a
  // counter that was not reset by Start() would give fewer.
  for (std::size_t run = 1; run <= 2; ++run) {
    twice.Start();
    ASSERT_TRUE(PumpUntil([&] { return again.errors.size() == run; }));
  }
  EXPECT_EQ(m_Server.HitCount("/time"), 4) << "every Start() gets the full number of transfers";
}

TEST_F(WebRequestTest, SuccessCallbackWinsOverHeadersWhichOtherwiseArrive) {
  Outcomes both;
  WebRequest withBody(m_Server.Url("/time"), both.OnSuccess(), both.OnError(), both.OnHeaders());
  withBody.Start();
  Outcomes headersOnly;
  // The header callback is used only when there is no success callback, hence the null here.
  WebRequest withHeaders(m_Server.Url("/time"), nullptr, headersOnly.OnError(), headersOnly.OnHeaders());
  withHeaders.Start();
  ASSERT_TRUE(PumpUntil([&] { return both.Total() > 0 && headersOnly.Total() > 0; }));
  // Leaves time for a header callback to follow the body in the first request, which would be
  // wrong.
  PumpFor(0.1);
  ASSERT_EQ(both.successes.size(), 1u);
  EXPECT_NE(both.successes[0].find("time"), std::string::npos);
  EXPECT_TRUE(both.headers.empty());
  ASSERT_EQ(headersOnly.headers.size(), 1u);
  EXPECT_EQ(headersOnly.headers[0].count("Date"), 1u);
  EXPECT_TRUE(headersOnly.errors.empty());
}

TEST_F(WebRequestTest, FormIsPostedAndStopSilencesTheRequest) {
  Framework::WwwForm form;
  // Fields are sent in the order they were added and numbers as plain digits, giving "level=12"
  // before the name.
  form.AddField("level", 12);
  // A character outside ASCII: it must be sent as its three UTF-8 bytes, each percent-encoded,
  // %E5%96%B5.
  form.AddField("name", "喵");
  Outcomes posted;
  WebRequest post(m_Server.Url("/echo"), form, posted.OnSuccess(), posted.OnError(), nullptr);
  post.Start();
  Outcomes stopped;
  WebRequest slow(m_Server.Url("/time?delay_ms=300"), stopped.OnSuccess(), stopped.OnError(), stopped.OnHeaders());
  slow.SetTimeOut(1);
  slow.Start();
  EXPECT_TRUE(slow.IsRunning());
  slow.Stop();
  // Stop() takes effect at once, without a frame in between.
  EXPECT_FALSE(slow.IsRunning());
  ASSERT_TRUE(PumpUntil([&] { return posted.Total() > 0; }));
  PumpFor(1.2);  // past the slow answer and the time-out
  ASSERT_EQ(posted.successes.size(), 1u);
  // The server echoes the body it received, so this compares the encoded form as it went over the
  // wire.
  EXPECT_NE(posted.successes[0].find(R"("body":"level=12&name=%E5%96%B5")"), std::string::npos) << posted.successes[0];
  EXPECT_NE(posted.successes[0].find(R"("method":"POST")"), std::string::npos);
  // Neither the answer due at 0.3 s nor the time-out at 1 s got through, and Stop() itself reports
  // nothing either.
  EXPECT_EQ(stopped.Total(), 0u);
}

TEST_F(WebRequestTest, UntrustedCertificateEndsInTheErrorCallback) {
  std::string error;
  // A second set of certificates in a folder of its own, so the shared client has no reason to
  // trust the server started with it.
  auto other = meowt::devserver::MakeTestCertificates(m_Folder / "untrusted", &error);
  ASSERT_TRUE(other) << error;
  meowt::devserver::DevServer impostor;
  ASSERT_TRUE(impostor.Start(other->certFile, other->keyFile, 0, "127.0.0.1", &error)) << error;
  Outcomes out;
  WebRequest request(impostor.Url("/time"), out.OnSuccess(), out.OnError(), out.OnHeaders());
  request.Start();
  engine::LogCapture log;
  ASSERT_TRUE(PumpUntil([&] { return out.Total() > 0; }));
  // The callback receives just this fixed text; the cause has to be looked up in the log.
  EXPECT_EQ(out.errors, std::vector<std::string>{"error"}) << "the design's text stays";
  EXPECT_TRUE(log.Contains("Request failed (untrusted certificate: ")) << "and the log says what really happened";
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Request Error ConnectionError"));
  // The connection is refused during the TLS handshake, before any HTTP request is sent, so the
  // server counts no hit.
  EXPECT_EQ(impostor.HitCount("/time"), 0);
  engine::HttpClient::Shared().Shutdown();
  impostor.Stop();
}

}  // namespace
