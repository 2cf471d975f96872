/*
 * Drives the shared HTTP client against a local HTTPS server, then checks HTTP date parsing and
 * picture decoding on their own without a server. The client tests all send a request, pump frames
 * until the transfer is done and read the response from the transfer. The client is one shared
 * object, so a test relies on the fixture having set its CA bundle before the first send and
 * shutting it down afterwards. The picture tests encode small images with SDL and patch header
 * bytes, to tell a refusal by declared size from a failure while decoding.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "devserver/SilentPort.h"
#include "engine/HttpTestFixture.h"
#include "engine/http/HttpDate.h"
#include "engine/http/PixelImage.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::HttpResult;
using engine::HttpTransfer;

class HttpClientTest : public meowt::test::HttpTest {
protected:
  // Sends `request` and pumps frames until it ends.
  HttpResponse Fetch(HttpRequest request) {
    // The request is taken by value, so a caller can pass a request from a const table and still
    // use it again afterwards.
    auto transfer = HttpClient::Shared().Send(std::move(request));
    // EXPECT, not ASSERT: gtest's ASSERT macros return without a value and cannot be used in a
    // function that returns a response. After the default five seconds the pump gives up and the
    // caller's own checks run on whatever the response holds.
    EXPECT_TRUE(PumpUntil([&] { return transfer->IsDone(); })) << "the transfer never ended";
    return transfer->GetResponse();
  }
};

TEST_F(HttpClientTest, GetDeliversStatusHeadersAndBodyOnTheMainThreadInALaterFrame) {
  const std::thread::id mainThread = std::this_thread::get_id();
  std::thread::id callbackThread;
  int calls = 0;
  auto transfer = HttpClient::Shared().Send(HttpRequest::Get(m_Server.Url("/time")), [&](const HttpResponse&) {
    ++calls;
    callbackThread = std::this_thread::get_id();
  });
  // Checked before any frame is pumped, so even a very fast local answer must not show up yet.
  EXPECT_FALSE(transfer->IsDone()) << "Send never finishes a transfer on the spot";
  ASSERT_TRUE(PumpUntil([&] { return transfer->IsDone(); }));
  const HttpResponse& r = transfer->GetResponse();
  EXPECT_EQ(r.result, HttpResult::Success) << r.error;
  EXPECT_EQ(r.status, 200);
  EXPECT_NE(r.body.find("time"), std::string::npos);
  EXPECT_TRUE(r.error.empty());
  // HTTP/2 servers send lower-case names; a lookup must not care.
  ASSERT_NE(r.headers.find("date"), r.headers.end());
  EXPECT_EQ(r.headers.find("DATE"), r.headers.find("Date"));
  // The callback has already run by the time the pump sees IsDone, so no further frames are needed
  // before counting.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(callbackThread, mainThread);
}

TEST_F(HttpClientTest, PostsFormsAndRawBodiesWithRequestHeaders) {
  struct Case {
    const char* name;
    HttpRequest request;
    const char* body;
    const char* contentType;
  };
  // The JSON holds an escaped quote, so any second round of escaping or unescaping on the way
  // would change the echoed text.
  HttpRequest json = HttpRequest::PostBody(m_Server.Url("/echo"), R"({"gift_code":"A\"B"})", "application/json");
  json.headers.emplace_back("X-Meowt", "yes");
  // In the form row the space becomes %20 and not a plus sign, while the & in the key and the = in
  // the value become %26 and %3D, so they can't be mistaken for separators. 猫 is the three UTF-8
  // bytes E7 8C AB.
  const Case cases[] = {
      {"form", HttpRequest::PostForm(m_Server.Url("/echo"), {{"name", "猫 咪"}, {"a&b", "1=2"}}), "name=%E7%8C%AB%20%E5%92%AA&a%26b=1%3D2",
       "application/x-www-form-urlencoded"},
      {"raw", json, R"({"gift_code":"A\"B"})", "application/json"},
  };
  for (const Case& c : cases) {
    const HttpResponse r = Fetch(c.request);
    // ASSERT, because the parse below throws on a body that is not JSON.
    ASSERT_EQ(r.result, HttpResult::Success) << c.name << ": " << r.error;
    const auto echo = nlohmann::json::parse(r.body);
    EXPECT_EQ(echo["method"], "POST") << c.name;
    EXPECT_EQ(echo["body"], c.body) << c.name;
    EXPECT_EQ(echo["content_type"], c.contentType) << c.name;
    EXPECT_FALSE(echo["headers"].contains("Expect")) << c.name << ": no 100-continue round trip";
  }
  // The table holds copies, so `json` is still intact and can be sent once more to look at its
  // extra header.
  EXPECT_EQ(nlohmann::json::parse(Fetch(json).body)["headers"]["X-Meowt"], "yes");
}

TEST_F(HttpClientTest, FailuresEndWithTheirKindAndAReason) {
  struct Case {
    const char* name;
    HttpRequest request;
    HttpResult result;
    // 0 when the exchange ended before any status arrived, as with a refused connection. A body
    // cut off midway or a refused redirect keeps the status already received, 200 or 302.
    long status;
    bool timedOut;
    engine::HttpFailure failure;
  };
  auto timed = HttpRequest::Get(m_Server.Url("/time?delay_ms=3000"));
  // 300 ms against a server delay of 3000 ms, and well inside the five seconds Fetch is willing to
  // pump.
  timed.timeoutMs = 300;
  auto notImage = HttpRequest::Get(m_Server.Url("/notimage.png"));
  // Without this flag the body would not be decoded, and a 200 with the wrong content would count
  // as a success.
  notImage.decodeImage = true;
  auto tooBig = HttpRequest::Get(m_Server.Url("/image.png?w=1024&h=1024"));  // about 6.5 KB compressed
  // decodeImage stays unset here, so it is the byte limit alone that ends this transfer.
  tooBig.maxBodyBytes = 1000;
  const std::string closed = "https://127.0.0.1:" + std::to_string(meowt::devserver::SilentPort::FindClosedPort()) + "/time";
  // A label longer than 63 bytes fails in the resolver itself, without asking any server.
  const std::string unresolvable = "https://" + std::string(64, 'a') + ".invalid/time";
  // The target is escaped twice because each hop decodes once: the first redirect leads to
  // /redirect?to=%2Ftime and the second to /time. With one redirect allowed, the first is followed
  // and the second refused, which leaves its 302 as the status.
  auto loop = HttpRequest::Get(m_Server.Url("/redirect?to=%2Fredirect%3Fto%3D%252Ftime"));
  loop.maxRedirects = 1;
  using engine::HttpFailure;
  const Case cases[] = {
      {"server error", HttpRequest::Get(m_Server.Url("/time?status=500")), HttpResult::ProtocolError, 500, false, HttpFailure::ErrorStatus},
      {"cut off", HttpRequest::Get(m_Server.Url("/time?drop=1")), HttpResult::ConnectionError, 200, false, HttpFailure::CutOff},
      {"refused", HttpRequest::Get(closed), HttpResult::ConnectionError, 0, false, HttpFailure::ConnectionRefused},
      {"unknown host", HttpRequest::Get(unresolvable), HttpResult::ConnectionError, 0, false, HttpFailure::HostNotFound},
      {"time-out", timed, HttpResult::ConnectionError, 0, true, HttpFailure::TimedOut},
      {"redirect out of https", HttpRequest::Get(m_Server.Url("/redirect?to=http://127.0.0.1:1/time")), HttpResult::ConnectionError, 302,
       false, HttpFailure::RefusedRedirect},
      {"too many redirects", loop, HttpResult::ConnectionError, 302, false, HttpFailure::RefusedRedirect},
      {"not a picture", notImage, HttpResult::DataProcessingError, 200, false, HttpFailure::NotAPicture},
      {"body too large", tooBig, HttpResult::DataProcessingError, 200, false, HttpFailure::SizeLimit},
  };
  for (const Case& c : cases) {
    const HttpResponse r = Fetch(c.request);
    EXPECT_EQ(r.result, c.result) << c.name << ": " << r.error;
    EXPECT_EQ(r.status, c.status) << c.name;
    EXPECT_EQ(r.timedOut, c.timedOut) << c.name;
    EXPECT_FALSE(r.error.empty()) << c.name;
    EXPECT_EQ(r.failure, c.failure) << c.name << ": " << r.error;
    // The combined reason is the name of the failure kind, a colon and a space, then the detail
    // text.
    EXPECT_EQ(r.FailureReason(), std::string(engine::HttpFailureName(c.failure)) + ": " + r.error) << c.name;
  }
  EXPECT_EQ(Fetch(HttpRequest::Get(m_Server.Url("/time?status=500"))).body, "fault status 500") << "an error status keeps its body";
}

TEST_F(HttpClientTest, CertificateFromAnUntrustedCaIsRefused) {
  std::string error;
  // Made by the same helper as the fixture's certificates but in its own folder, with a CA that is
  // never given to the client.
  auto other = meowt::devserver::MakeTestCertificates(m_Folder / "untrusted", &error);
  ASSERT_TRUE(other) << error;
  meowt::devserver::DevServer impostor;
  ASSERT_TRUE(impostor.Start(other->certFile, other->keyFile, 0, "127.0.0.1", &error)) << error;
  const HttpResponse r = Fetch(HttpRequest::Get(impostor.Url("/time")));
  EXPECT_EQ(r.result, HttpResult::ConnectionError);
  EXPECT_EQ(r.failure, engine::HttpFailure::UntrustedCertificate) << r.error;
  EXPECT_NE(r.error.find("certificate"), std::string::npos) << r.error;
  EXPECT_EQ(impostor.HitCount("/time"), 0) << "no request may reach a server that failed verification";
  // The client closes its connections before this server stops, the same order as in TearDown.
  // TearDown calls Shutdown again, so a second call must do no harm.
  HttpClient::Shared().Shutdown();
  impostor.Stop();
}

TEST_F(HttpClientTest, AbortDropsTheLateAnswer) {
  int calls = 0;
  auto transfer = HttpClient::Shared().Send(HttpRequest::Get(m_Server.Url("/time?delay_ms=200")), [&](const HttpResponse&) { ++calls; });
  // Waits until the server has counted the request, so that the abort meets a transfer already
  // under way.
  PumpUntil([&] { return m_Server.HitCount("/time") == 1; });
  transfer->Abort();
  // No frame runs between Abort and this check: the transfer ends on the spot.
  EXPECT_TRUE(transfer->IsDone());
  EXPECT_EQ(transfer->GetResponse().result, HttpResult::Aborted);
  // Half a second outlasts the 200 ms delay, so the late answer has time to arrive. It may neither
  // run the callback nor overwrite the Aborted result.
  PumpFor(0.5);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(transfer->GetResponse().result, HttpResult::Aborted);
}

TEST_F(HttpClientTest, ShutdownCancelsTransfersPromptlyAndALaterSendStartsAgain) {
  meowt::devserver::SilentPort silent;
  std::vector<std::shared_ptr<HttpTransfer>> transfers;
  int calls = 0;
  for (int i = 0; i < 3; ++i)
    transfers.push_back(
        HttpClient::Shared().Send(HttpRequest::Get(m_Server.Url("/time?delay_ms=5000")), [&](const HttpResponse&) { ++calls; }));
  transfers.push_back(HttpClient::Shared().Send(HttpRequest::Get("https://127.0.0.1:" + std::to_string(silent.Port()) + "/")));
  // Long enough for the transfers to get going, yet far short of the 5000 ms delay, so none of the
  // three slow ones can finish by itself.
  PumpFor(0.2);
  const auto start = std::chrono::steady_clock::now();
  HttpClient::Shared().Shutdown();
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0)
      << "shutdown must not wait for slow servers";
  // Checked before the next frame, so Shutdown itself must have ended every transfer by the time
  // it returns.
  for (const auto& t : transfers) {
    EXPECT_TRUE(t->IsDone());
    EXPECT_EQ(t->GetResponse().result, HttpResult::Aborted);
  }
  // Gives callbacks a chance to run in later frames, had the shutdown left any queued.
  PumpFor(0.1);
  EXPECT_EQ(calls, 0);
  // The CA bundle from SetUp must survive the shutdown too, or this transfer would fail its
  // certificate check.
  EXPECT_EQ(Fetch(HttpRequest::Get(m_Server.Url("/time"))).result, HttpResult::Success);
}

TEST_F(HttpClientTest, ImageDownloadsDecodeToRgba) {
  HttpRequest request = HttpRequest::Get(m_Server.Url("/image.png?w=37&h=23"));
  request.decodeImage = true;
  const HttpResponse r = Fetch(request);
  ASSERT_EQ(r.result, HttpResult::Success) << r.error;
  ASSERT_TRUE(r.image);
  EXPECT_EQ(r.image->width, 37);
  EXPECT_EQ(r.image->height, 23);
  ASSERT_EQ(r.image->rgba.size(), 37u * 23u * 4u);
  // Pixel x = 5, y = 7 starts at byte (7 * 37 + 5) * 4 = 1056. The expected red and green equal x
  // and y, so swapped channels, or rows in reverse order (which would give 15 for y), would show.
  const std::uint8_t* p = &r.image->rgba[(7 * 37 + 5) * 4];
  EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{5, 7, 128, 255}));
}

TEST(HttpDateTest, ReadsTheThreeHttpFormsAndRefusesTheRest) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> seconds;
  };
  // The first three texts name the same second. The second form has a two-digit year, where 94
  // must be read as 1994, and the third pads the day with a space.
  const Case cases[] = {
      {"Sun, 06 Nov 1994 08:49:37 GMT", 784111777},
      {"Sunday, 06-Nov-94 08:49:37 GMT", 784111777},
      {"Sun Nov  6 08:49:37 1994", 784111777},
      {"not a date at all", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::ParseHttpDate(c.text), c.seconds) << c.text;
}

// A real picture of `w` x `h` in `format` ("PNG", "JPG" or "BMP"), as SDL writes it.
std::string EncodePicture(const char* format, int w, int h) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 100, 50, 255));
  // The memory stream can't grow, so a picture has to fit into this 1 MiB.
  std::vector<char> buffer(1 << 20);
  SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  // The 0 after the stream tells SDL not to close it, because its position is still needed below
  // as the number of bytes written. 90 is the JPEG quality.
  const int rc = std::string(format) == "PNG"   ? IMG_SavePNG_RW(surface, rw, 0)
                 : std::string(format) == "JPG" ? IMG_SaveJPG_RW(surface, rw, 0, 90)
                                                : SDL_SaveBMP_RW(surface, rw, 0);
  const Sint64 size = SDL_RWtell(rw);
  SDL_RWclose(rw);
  SDL_FreeSurface(surface);
  // An empty string reports failure, which the caller asserts against.
  if (rc != 0 || size <= 0) return {};
  return std::string(buffer.data(), static_cast<std::size_t>(size));
}

// Offset of the first start-of-frame segment's height field in a JPEG, or npos.
std::size_t JpegSizeOffset(const std::string& jpeg) {
  // Starts behind the two-byte start marker. From the FF byte come the marker (2 bytes), the
  // segment length (2) and the precision (1), so the height is at i + 5 and the width at i + 7,
  // both big-endian; the loop bound keeps all four bytes inside the string. The casts matter where
  // char is signed, since 0xFF would never match there.
  for (std::size_t i = 2; i + 9 < jpeg.size(); ++i)
    if (static_cast<unsigned char>(jpeg[i]) == 0xFF &&
        (static_cast<unsigned char>(jpeg[i + 1]) == 0xC0 || static_cast<unsigned char>(jpeg[i + 1]) == 0xC2))
      return i + 5;
  return std::string::npos;
}

TEST(PixelImageTest, EveryFormatsDeclaredSizeIsCheckedBeforeDecoding) {
  const std::string png = EncodePicture("PNG", 21, 13);
  const std::string jpeg = EncodePicture("JPG", 21, 13);
  const std::string bmp = EncodePicture("BMP", 21, 13);
  ASSERT_FALSE(png.empty());
  ASSERT_FALSE(jpeg.empty());
  ASSERT_FALSE(bmp.empty());
  const std::size_t sof = JpegSizeOffset(jpeg);
  ASSERT_NE(sof, std::string::npos);

  // A PNG header that claims 100000 x 100000 pixels.
  std::string hugePng = "\x89PNG\r\n\x1a\n";
  // The explicit length keeps the embedded zero bytes, at which a plain literal would end. 0x0d is
  // the 13 bytes of IHDR data that follow.
  hugePng += std::string("\0\0\0\x0dIHDR", 8);
  // 00 01 86 A0 is 100000 in big-endian, given once for the width and once for the height.
  hugePng += std::string("\0\x01\x86\xa0\0\x01\x86\xa0\x08\x06\0\0\0", 13);
  hugePng += std::string(4, '\0');
  std::string pngOtherChunk = png;
  // The 8-byte signature and the 4-byte length come first, so the chunk type sits at offset 12.
  pngOtherChunk.replace(12, 4, "tEXt");
  // A real JPEG whose frame header is changed to claim 60000 x 60000 (which libjpeg would
  // accept, and SDL would try to allocate 14 GB for).
  std::string hugeJpeg = jpeg;
  // EA 60 is 60000 in big-endian; the four bytes cover the height and then the width.
  hugeJpeg.replace(sof, 4, "\xEA\x60\xEA\x60");
  std::string zeroHeightJpeg = jpeg;
  // Only the height is cleared, so the refusal still names the real width, 21x0.
  zeroHeightJpeg.replace(sof, 2, std::string(2, '\0'));
  // A JPEG whose segments stop before any frame header.
  const std::string truncatedJpeg = jpeg.substr(0, 20);
  // The start marker is followed at once by FF DA, the start of scan, so compressed data would
  // begin with no size known.
  const std::string scanFirstJpeg = std::string("\xFF\xD8\xFF\xDA\x00\x08", 6) + std::string(40, '\x11');
  // A complete GIF, so it is turned down for its format and not for damage.
  const std::string gif(
      "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01\x00\x00\x00\x00,"
      "\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;",
      43);

  struct Case {
    const char* name;
    // A std::string, because the pictures contain zero bytes that would cut a C string short.
    std::string bytes;
    const char* error;  // part of the refusal; null when the picture decodes
  };
  const Case cases[] = {
      {"PNG", png, nullptr},
      {"JPEG", jpeg, nullptr},
      {"empty", "", "no image data"},
      {"text", "this is not a picture", "unsupported picture format"},
      {"PNG claiming 100000 x 100000", hugePng, "declared image size 100000x100000 refused before decoding"},
      {"PNG whose first chunk is not IHDR", pngOtherChunk, "PNG header incomplete"},
      {"JPEG claiming 60000 x 60000", hugeJpeg, "declared image size 60000x60000 refused before decoding"},
      {"JPEG of height 0", zeroHeightJpeg, "declared image size 21x0 refused"},
      {"JPEG cut off before its frame header", truncatedJpeg, "JPEG header damaged or incomplete"},
      {"JPEG with image data before a frame header", scanFirstJpeg, "no frame header"},
      {"GIF", gif, "unsupported picture format"},
      {"BMP", bmp, "unsupported picture format"},
  };
  for (const Case& c : cases) {
    std::string error;
    const std::optional<engine::PixelImage> image = engine::PixelImage::Decode(c.bytes, &error);
    if (c.error == nullptr) {
      ASSERT_TRUE(image) << c.name << ": " << error;
      EXPECT_EQ(image->width, 21) << c.name;
      EXPECT_EQ(image->height, 13) << c.name;
      // 21 * 13 * 4 = 1092 bytes: rows follow each other without padding.
      EXPECT_EQ(image->rgba.size(), 21u * 13u * 4u) << c.name;
    } else {
      EXPECT_FALSE(image) << c.name;
      EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
  }
}

}  // namespace
