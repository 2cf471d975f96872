#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/InputQueue.h"
#include "engine/platform/App.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/platform/SdlEventPump.h"
#include "engine/render/Bitmap.h"
#include "engine/ui/Image.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

TEST(AppOptionsTest, ParsesEveryOptionInBothSpellings) {
  const AppOptions o = AppOptions::Parse({"--headless", "--frames", "30", "--screenshot", "out.png", "--size=720x1280", "--data-dir",
                                          "/tmp/d", "--config", "c.json", "--fps", "60"});
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 30);
  EXPECT_EQ(o.screenshot, "out.png");
  EXPECT_EQ(o.width, 720);
  EXPECT_EQ(o.height, 1280);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.configFile, "c.json");
  EXPECT_EQ(o.fps, 60);
  EXPECT_TRUE(o.warnings.empty());
}

TEST(AppOptionsTest, BadValuesKeepDefaultsWithAWarningEach) {
  const AppOptions o = AppOptions::Parse({"--frames", "-3", "--size", "big", "--fps", "12x", "--bogus", "--size", "0x100", "--screenshot"});
  EXPECT_EQ(o.frames, 0);
  EXPECT_EQ(o.width, 540);
  EXPECT_EQ(o.height, 960);
  EXPECT_EQ(o.fps, 120);
  EXPECT_TRUE(o.screenshot.empty());
  EXPECT_EQ(o.warnings.size(), 5u);
  EXPECT_EQ(o.gameArgs, std::vector<std::string>{"--bogus"}) << "options the engine does not know go to the game";
}

TEST(SdlEventPumpTest, MouseBecomesPointerZeroInDrawablePixels) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100;
  e.button.y = 50;
  InputEvent out;
  ASSERT_TRUE(SdlEventPump::ToInputEvent(e, 2, 2, &out));
  EXPECT_EQ(out.type, InputEvent::Type::PointerDown);
  EXPECT_EQ(out.pointerId, 0);
  EXPECT_EQ(out.pixel, Vec2(200, 100)) << "high-DPI windows report points; the engine works in pixels";
  e.button.button = SDL_BUTTON_RIGHT;
  EXPECT_FALSE(SdlEventPump::ToInputEvent(e, 1, 1, &out));

  SDL_Event edit{};
  edit.type = SDL_TEXTEDITING;
  SDL_strlcpy(edit.edit.text, "miao", sizeof(edit.edit.text));
  edit.edit.start = 2;
  ASSERT_TRUE(SdlEventPump::ToInputEvent(edit, 1, 1, &out));
  EXPECT_EQ(out.type, InputEvent::Type::TextEditing);
  EXPECT_EQ(out.text, "miao");
  EXPECT_EQ(out.editStart, 2);

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_BACKSPACE;
  ASSERT_TRUE(SdlEventPump::ToInputEvent(key, 1, 1, &out));
  EXPECT_EQ(out.key, KeyBackspace);
  EXPECT_EQ(SdlEventPump::ToKey(SDLK_c), 'c');
  EXPECT_EQ(SdlEventPump::ToKey(SDLK_F5), KeyUnknown);
}

// Records the order of the frame's steps.
class StepProbe : public Component {
public:
  explicit StepProbe(std::vector<std::string>* log) : m_Log(log) {}

protected:
  void Update() override { m_Log->push_back("update"); }
  void OnApplicationPause(bool paused) override { m_Log->push_back(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool focused) override { m_Log->push_back(focused ? "focus" : "blur"); }
  void OnApplicationQuit() override { m_Log->push_back("quit"); }

private:
  std::vector<std::string>* m_Log;
};

class AppHeadlessTest : public meowt::test::EngineTest {
protected:
  void TearDown() override {
    Screen::SetPixelSize(540, 960);
    EngineTest::TearDown();
  }
  std::vector<std::string> log;  // outlives the probe, which logs on quit
};

TEST_F(AppHeadlessTest, RunsFixedStepFramesAndWritesScreenshot) {
  const std::string shot = ::testing::TempDir() + "meowt_app/shot.png";
  std::filesystem::remove(shot);
  AppOptions options = AppOptions::Parse({"--headless", "--frames", "3", "--size", "108x192", "--screenshot", shot});
  App app(options, std::make_unique<HeadlessBackend>());
  if (!app.Init()) GTEST_SKIP() << "no video device";
  app.SetClearColor(Color(0, 0, 1));
  GameObject* go = GameObject::Create("Red");
  go->GetRect().SetAnchors({0, 0}, {0.5f, 1});
  go->GetRect().SetSizeDelta({0, 0});
  go->AddComponent<Image>()->SetColor(Color(1, 0, 0));
  go->AddComponent<StepProbe>(&log);
  app.AddPreUpdate([this] {
    log.push_back("pre");
    InputQueue::Clear();
  });
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(app.GetFrameCount(), 3);
  EXPECT_EQ(log, (std::vector<std::string>{"pre", "update", "pre", "update", "pre", "update", "quit"}));
  EXPECT_NEAR(Time::GetTime(), 3.0 / 60.0, 1e-6) << "fixed 1/60 s steps";
  EXPECT_EQ(Screen::PixelWidth(), 108);

  Bitmap picture;
  ASSERT_TRUE(picture.LoadFile(shot));
  EXPECT_EQ(picture.GetWidth(), 108);
  EXPECT_EQ(picture.At(10, 100), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(picture.At(100, 100), (Rgba8{0, 0, 255, 255}));
  world().Reset();
}

void PushWindowEvent(Uint8 which) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = which;
  e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  SDL_PushEvent(&e);
}

// The game asks for its 120 fps cap at start-up; a cap given with --fps stays.
TEST_F(AppHeadlessTest, AFrameCapOnTheCommandLineOutranksTheGames) {
  App given(AppOptions::Parse({"--headless", "--fps", "30"}), std::make_unique<HeadlessBackend>());
  given.SetTargetFrameRate(120);
  EXPECT_EQ(given.GetTargetFrameRate(), 30);
  App plain(AppOptions::Parse({"--headless"}), std::make_unique<HeadlessBackend>());
  plain.SetTargetFrameRate(90);
  EXPECT_EQ(plain.GetTargetFrameRate(), 90);
  App wrong(AppOptions::Parse({"--headless", "--fps", "many"}), std::make_unique<HeadlessBackend>());
  wrong.SetTargetFrameRate(60);
  EXPECT_EQ(wrong.GetTargetFrameRate(), 60) << "a refused --fps is no choice";
}

TEST_F(AppHeadlessTest, WindowEventsPauseResumeResizeAndQuit) {
  App app(AppOptions::Parse({"--headless", "--size", "108x192"}), std::make_unique<HeadlessBackend>());
  if (!app.Init()) GTEST_SKIP() << "no video device";
  GameObject::Create("Probe")->AddComponent<StepProbe>(&log);
  ASSERT_TRUE(app.RunFrame());
  log.clear();

  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  ASSERT_TRUE(app.RunFrame());
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);  // repeated notices are not passed on twice
  ASSERT_TRUE(app.RunFrame());
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  ASSERT_TRUE(app.RunFrame());
  EXPECT_EQ(log, (std::vector<std::string>{"blur", "pause", "update", "update", "focus", "resume", "update"}));

  SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 216, 384);
  ASSERT_TRUE(app.RunFrame());
  EXPECT_EQ(Screen::PixelWidth(), 216);
  EXPECT_FLOAT_EQ(Screen::Scale(), 0.2f);

  log.clear();
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(app.RunFrame());
  EXPECT_EQ(log, (std::vector<std::string>{"quit"})) << "closing the window quits before another update";
  EXPECT_FALSE(app.RunFrame());
  world().Reset();
}

}  // namespace
