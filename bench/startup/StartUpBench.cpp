// A cold start of the game in-process, headless, as main() runs it: the engine app, the
// content, the game entry and its loading panel, the compliance pass and the cloud gate on a
// scriptable platform that has an account and answers at once, and the guide's first level.
// Reported as wall milliseconds from before the app is made to the first frame drawn with the
// loading panel open, and to the first frame on which level 1 takes input (its screen shown,
// the loading panel and any curtain gone). The headless clock is fixed at 1/60 s a frame, so
// the loading bar's second costs frames, not waiting; the frame counts are reported too. One
// run per process: the app and the game's modules start once.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameComponents.h"
#include "app/GameServices.h"
#include "decoration/DecorateDataModule.h"
#include "decoration/RedPointDataModule.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/App.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/data/StatusModule.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPath.h"
#include "home/GameManager.h"
#include "home/GameSceneManager.h"
#include "home/GuideDataModule.h"
#include "home/HomeCombatHost.h"
#include "home/LoadingSceneUI.h"
#include "player/PlayerDataModule.h"
#include "puzzle/CombatDataModule.h"
#include "sdk/tap/FakeTapPlatform.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

bool PanelOpen(const char* path, bool shown) {
  Framework::UIManager* ui = Framework::UIManager::Instance();
  Framework::UIBase* panel = ui != nullptr ? ui->GetUI(path) : nullptr;
  return panel != nullptr && (!shown || panel->IsShown());
}

void BM_ColdStartToLevelOne(benchmark::State& state) {
  for (auto _ : state) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / ("meowt-bench-start-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine::Log::SetStderrEnabled(false);

    const Clock::time_point start = Clock::now();
    engine::Application::SetPersistentDataPath(data.string());
    engine::Application::SetContentRoot(engine::Application::SourceRoot());
    meowt::ConnectGameServices();
    meowt::RegisterGameComponents(Framework::StatusModule::IsTestMode());
    engine::AppOptions options;
    options.headless = true;
    auto app = std::make_unique<engine::App>(options, std::make_unique<engine::HeadlessBackend>());
    if (!app->Init()) {
      state.SkipWithError("the headless app does not start");
      break;
    }
    // A fresh install: nothing saved, and nothing cached by the benchmarks run before this one
    // (a finished guide there would send the start home instead of into level 1).
    engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryPrefsStore>());
    meowt::CombatDataModule::ForgetCache();
    meowt::GuideDataModule::ForgetCache();
    meowt::DecorateDataModule::ForgetCache();
    meowt::RedPointDataModule::ForgetCache();
    meowt::PlayerDataModule::ForgetCache();
    meowt::GameSceneManager::ResetForTests();

    // A platform that remembers an account and answers every request at once.
    sdk::FakeTapPlatform platform;
    sdk::TapAccount account;
    account.openId = "bench-open-id";
    account.unionId = "bench-union-id";
    account.name = "玩家";
    platform.currentAccount.AlwaysSucceed(account);
    platform.login.AlwaysSucceed(account);
    platform.archiveList.AlwaysFail(sdk::TapError::Platform(500, "offline"));
    for (int i = 0; i < 4; ++i) platform.WillAnswerCompliance(500);

    meowt::HomeCombatHost host([] { meowt::GameSceneManager::OnEnterHome(); });
    meowt::GameManagerOptions entry;
    entry.platform = &platform;
    entry.host = &host;
    if (meowt::GameManager::Create(entry) == nullptr) {
      state.SkipWithError("the game entry does not start");
      break;
    }

    double toLoading = -1;
    double toLevel = -1;
    int loadingFrame = -1;
    int levelFrame = -1;
    for (int frame = 1; frame <= 3000 && toLevel < 0; ++frame) {
      app->RunFrame();
      if (toLoading < 0 && app->DrewLastFrame() && PanelOpen(Framework::UIPath::LoadingUI, false)) {
        toLoading = MsSince(start);
        loadingFrame = frame;
      }
      if (meowt::GameSceneManager::GetSceneState() == meowt::SceneStateEnum::Game && PanelOpen(Framework::UIPath::CombatUI, true) &&
          !PanelOpen(Framework::UIPath::LoadingUI, false) && meowt::LoadingSceneUI::Instance() == nullptr) {
        toLevel = MsSince(start);
        levelFrame = frame;
      }
    }
    if (toLoading < 0 || toLevel < 0) {
      state.SkipWithError("the start did not reach the loading panel and level 1 within 3000 frames");
      break;
    }
    state.counters["loading_ms"] = toLoading;
    state.counters["level1_ms"] = toLevel;
    state.counters["loading_frame"] = loadingFrame;
    state.counters["level1_frame"] = levelFrame;
    engine::World::Get().Reset();
    app.reset();
    engine::Log::SetStderrEnabled(true);
    std::filesystem::remove_all(data);
  }
}
BENCHMARK(BM_ColdStartToLevelOne)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
