/*
 * Follows a screenshot from the request to the shared file path. The manager asks for a frame,
 * receives its bitmap through a callback, hands the picture to the current gallery service and
 * passes the path from the gallery's answer to the current share service. The first fixture
 * replaces gallery, share, clock and frame capture with fakes, so a test decides when a frame is
 * drawn and when the gallery answers. The second runs a headless app with the desktop gallery and
 * compares the written PNG with the drawn pixels. The manager and both service pointers are
 * global, so the fixtures set them for a test and clear the service pointers afterwards.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/platform/App.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/render/Bitmap.h"
#include "engine/ui/Image.h"
#include "platform/share/ScreenshotManager.h"
#include "sdk/native/FakeGalleryService.h"
#include "sdk/native/FakeShareService.h"
#include "sdk/native/LocalGalleryService.h"
#include "support/EngineTest.h"

using meowt::ScreenshotManager;
using meowt::TimeCenter;

namespace {

// 2026-12-30 21:05:09 in the device's zone.
TimeCenter::DateTime FixedTime() {
  std::tm local{};
  // tm counts years from 1900 and months from 0, so 126 stands for 2026 and 11 for December.
  local.tm_year = 2026 - 1900;
  local.tm_mon = 11;
  local.tm_mday = 30;
  local.tm_hour = 21;
  local.tm_min = 5;
  local.tm_sec = 9;
  // A negative value makes mktime work out daylight saving itself, so the hour reads back as 21 in
  // the zone the test runs in.
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

class ScreenshotManagerTest : public meowt::test::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    sdk::IGalleryService::SetCurrent(&gallery);
    sdk::IShareService::SetCurrent(&share);
    manager().SetClock(FixedTime);
    // The frame arrives the way the app delivers it: at the next frame's draw.
    manager().SetFrameCapture([this](std::function<void(const engine::Bitmap*)> done) { waiting.push_back(std::move(done)); });
  }
  // The fakes are members of the fixture and die after this method, so the global pointers are
  // cleared while the objects still exist.
  void TearDown() override {
    sdk::IGalleryService::SetCurrent(nullptr);
    sdk::IShareService::SetCurrent(nullptr);
    EngineTest::TearDown();
  }
  static ScreenshotManager& manager() { return ScreenshotManager::Instance(); }
  // Runs one frame, then "draws" it: every waiting capture gets `frame`.
  void StepAndDraw(const engine::Bitmap* frame) {
    Step();
    // The list is moved out before the loop, so a callback that asks for another capture joins the
    // next frame's list instead of growing the vector being walked. The clear gives the moved-from
    // vector a known empty state.
    auto now = std::move(waiting);
    waiting.clear();
    for (auto& done : now) done(frame);
  }

  sdk::FakeGalleryService gallery;
  sdk::FakeShareService share;
  std::vector<std::function<void(const engine::Bitmap*)>> waiting;
  // The alpha of 0 is deliberate input: a picture saved with alpha 255 proves that the manager
  // made it opaque and did not just pass the frame on.
  engine::Bitmap screen{4, 3, {200, 100, 50, 0}};
};

TEST_F(ScreenshotManagerTest, FileNameCarriesTheGameTime) {
  EXPECT_EQ(ScreenshotManager::ScreenshotFileName(FixedTime()), "Screenshot_20261230_210509.png");
}

TEST_F(ScreenshotManagerTest, ASavedPictureIsSharedHalfASecondLater) {
  manager().CaptureFullScreenScreenshotShare();
  StepAndDraw(&screen);
  Step();  // the routine picks up the frame and saves it
  ASSERT_EQ(gallery.saves.size(), 1u);
  EXPECT_EQ(gallery.saves[0].album, "Cat");
  EXPECT_EQ(gallery.saves[0].fileName, "Screenshot_20261230_210509.png");
  EXPECT_EQ(gallery.saves[0].picture.At(1, 1), (engine::Rgba8{200, 100, 50, 255})) << "the picture is opaque";
  // The two runs bracket the half second: nothing is shared after 0.45 s, and the path has arrived
  // by 0.55 s.
  RunFor(0.45);
  EXPECT_TRUE(share.shared.empty()) << "not before half a second";
  RunFor(0.1);
  EXPECT_EQ(share.shared, std::vector<std::string>{"/gallery/Cat/Screenshot_20261230_210509.png"});
}

TEST_F(ScreenshotManagerTest, ARefusedSaveHandsOverTheEmptyPathAtOnce) {
  // The fake holds its answer back until Answer() is called, and the answer will then be a
  // refusal.
  gallery.answerAtOnce = false;
  gallery.refuse = true;
  manager().CaptureFullScreenScreenshotShare();
  StepAndDraw(&screen);
  // Three further frames show that the save was requested but that sharing waits for the gallery's
  // answer, not for a number of frames.
  Step(3);
  ASSERT_EQ(gallery.saves.size(), 1u);
  EXPECT_TRUE(share.shared.empty()) << "nothing before the gallery answers";
  gallery.Answer();
  Step();
  EXPECT_EQ(share.shared, std::vector<std::string>{""}) << "the frame after the answer, without the wait";
}

TEST_F(ScreenshotManagerTest, AnUnreadableFrameSavesNothingAndSharesTheEmptyPath) {
  const engine::Bitmap empty;
  // Both forms of an unreadable frame are tried: no bitmap and a bitmap without pixels. The cast
  // gives both list entries the same type, which the braced list needs.
  for (const engine::Bitmap* frame : {static_cast<const engine::Bitmap*>(nullptr), &empty}) {
    // Cleared so that each pass sees its own share call alone. The saves are left as they are
    // because they must stay empty through both passes.
    share.shared.clear();
    manager().CaptureFullScreenScreenshotShare();
    StepAndDraw(frame);
    Step();
    EXPECT_TRUE(gallery.saves.empty());
    EXPECT_EQ(share.shared, std::vector<std::string>{""});
  }
}

TEST_F(ScreenshotManagerTest, TwoCapturesInOneSecondAskForTheSameName) {
  manager().CaptureFullScreenScreenshotShare();
  manager().CaptureFullScreenScreenshotShare();
  // One draw answers both captures, since every waiting callback gets the frame. The 0.6 s that
  // follow outlast the half-second wait of each.
  StepAndDraw(&screen);
  RunFor(0.6);
  ASSERT_EQ(gallery.saves.size(), 2u);
  // With the clock fixed, both requests carry the same second, and the manager adds nothing to
  // tell the names apart.
  EXPECT_EQ(gallery.saves[0].fileName, gallery.saves[1].fileName);
  EXPECT_EQ(share.shared.size(), 2u);
}

// The real thing: a headless app draws a scene, the manager reads the drawn frame back and
// the desktop gallery writes it; the file must hold the very pixels of the screen.
class ScreenshotAppTest : public meowt::test::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    root = std::filesystem::path(::testing::TempDir()) / "meowt-shots";
    // Files left by an interrupted run would otherwise still be there, and an old picture could
    // pass for the new one.
    std::filesystem::remove_all(root);
  }
  void TearDown() override {
    // The services in this fixture's test are locals of the test body and are gone by now, so the
    // pointers must be reset before anything else uses them.
    sdk::IGalleryService::SetCurrent(nullptr);
    sdk::IShareService::SetCurrent(nullptr);
    world().Reset();
    // The test runs at 108 by 192; later tests get the 540 by 960 screen back.
    engine::Screen::SetPixelSize(540, 960);
    std::filesystem::remove_all(root);
    EngineTest::TearDown();
  }
  std::filesystem::path root;
};

TEST_F(ScreenshotAppTest, CaptureWritesTheDrawnScreenAsAnRgbPng) {
  engine::App app(engine::AppOptions::Parse({"--headless", "--size", "108x192"}), std::make_unique<engine::HeadlessBackend>());
  if (!app.Init()) GTEST_SKIP() << "no video device";
  sdk::LocalGalleryService gallery(root.string());
  sdk::FakeShareService share;
  sdk::IGalleryService::SetCurrent(&gallery);
  sdk::IShareService::SetCurrent(&share);
  ScreenshotManager::Instance().SetClock(FixedTime);
  engine::GameObject* left = engine::GameObject::Create("Left");
  // Anchors from 0 to 0.5 with no extra size cover the left half of the screen, 54 of the 108
  // pixel columns.
  left->GetRect().SetAnchors({0, 0}, {0.5f, 1});
  left->GetRect().SetSizeDelta({0, 0});
  left->AddComponent<engine::Image>()->SetColor(engine::Color(1, 0, 0));
  engine::GameObject* box = engine::GameObject::Create("Box");
  box->GetRect().SetSizeDelta({300, 300});
  box->GetRect().SetAnchoredPosition({200, -400});
  // 0.1, 0.5 and 0.9 of 255 are 25.5, 127.5 and 229.5, so the comparison below also covers
  // channels that do not fall on a whole byte.
  box->AddComponent<engine::Image>()->SetColor(engine::Color(0.1f, 0.5f, 0.9f));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(app.RunFrame());

  engine::Bitmap drawn;
  // The frame is copied because it is read long after the callback has returned. The scene stands
  // still, so this copy can be compared with the picture the manager takes.
  app.RequestCapture([&](const engine::Bitmap* frame) {
    if (frame != nullptr) drawn = *frame;
  });
  ScreenshotManager::Instance().CaptureFullScreenScreenshotShare();
  // The half-second wait runs on the app's own frames here, so the loop stops at the first share
  // and gives up after 120 frames; the size check below then reports it.
  for (int i = 0; i < 120 && share.shared.empty(); ++i) ASSERT_TRUE(app.RunFrame());
  ASSERT_EQ(share.shared.size(), 1u);
  const std::filesystem::path expected = root / "Cat" / "Screenshot_20261230_210509.png";
  ASSERT_EQ(share.shared[0], expected.string());
  ASSERT_FALSE(drawn.IsEmpty());

  // The file's header: 8-bit truecolour without alpha (colour type 2).
  std::ifstream file(expected, std::ios::binary);
  // A PNG starts with 8 signature bytes, then 4 of chunk length, 4 of chunk type, 4 of width and 4
  // of height. That makes 24, so bit depth is byte 24 and colour type byte 25.
  std::vector<char> header(26);
  ASSERT_TRUE(file.read(header.data(), static_cast<std::streamsize>(header.size())));
  EXPECT_EQ(header[24], 8) << "bit depth";
  EXPECT_EQ(header[25], 2) << "colour type: RGB";

  engine::Bitmap saved;
  ASSERT_TRUE(saved.LoadFile(expected.string()));
  ASSERT_EQ(saved.GetWidth(), drawn.GetWidth());
  ASSERT_EQ(saved.GetHeight(), drawn.GetHeight());
  EXPECT_EQ(saved.GetWidth(), 108);
  int differing = 0;
  for (int y = 0; y < saved.GetHeight(); ++y)
    for (int x = 0; x < saved.GetWidth(); ++x) {
      const engine::Rgba8 a = saved.At(x, y), b = drawn.At(x, y);
      // Alpha is checked against 255 and not against the drawn frame, because a file without an
      // alpha channel loads as opaque.
      if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != 255) ++differing;
    }
  EXPECT_EQ(differing, 0);
  // And the scene is really in it: red on the left, the clear colour on the right.
  EXPECT_EQ(saved.At(5, 96), (engine::Rgba8{255, 0, 0, 255}));
  EXPECT_NE(saved.At(100, 5), saved.At(5, 5));
}

}  // namespace
