// The level's costs: one tap on a fully blocked cat with its bump and dead-end check (the
// cat logic, the board index and the block refresh of every cat) on the 210-cat level 70
// fixture and on a 1,000-cat board; and one whole frame of that fixture on the combat screen
// (world tick with the timer and tweens, draw-list build, offscreen render).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/Level70Fixture.h"
#include "bench/support/Offscreen.h"
#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/UIRenderer.h"
#include "engine/tween/TweenManager.h"
#include "framework/audio/AudioManager.h"
#include "app/GameComponents.h"
#include "home/GameSceneManager.h"
#include "home/GuideDataModule.h"
#include "puzzle/CombatCatInstance.h"
#include "puzzle/CombatDataController.h"
#include "puzzle/CombatDataModule.h"
#include "puzzle/CombatLogicalController.h"
#include "puzzle/CombatManager.h"
#include "home/HomeCombatHost.h"
#include "puzzle/core/CombatLog.h"
#include "tables/DataTableManager.h"

namespace {

using namespace meowt;

// The saved state and tables of a bench run: a store in memory, the shipped content.
void PrepareContent() {
  engine::Log::SetStderrEnabled(false);
  CombatLog::SetSink([](CombatLogLevel, std::string_view) {});
  engine::Application::SetContentRoot(engine::Application::SourceRoot());
  engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryPrefsStore>());
  CombatDataModule::ForgetCache();
  GuideDataModule::ForgetCache();
  Table::DataTableManager::Inst().Init();
  CombatDataController::RegisterLevelLoader();
  GuideDataModule::SetGuideComplete(true);
}

// 1,000 cats in head-to-head pairs: every cat is fully blocked.
CombatData ThousandBlocked() {
  CombatData data;
  data.m_GameID = 1;
  for (int i = 0; i < 500; ++i) {
    const int x = i % 25, y = (i / 25) * 4;
    data.m_GameCatDataLists.push_back({FixRectInt(x, y, 1, 2), 0});
    data.m_GameCatDataLists.push_back({FixRectInt(x, y + 2, 1, 2), 2});
  }
  return data;
}

// The level's logic alone (no screen): a tap on a fully blocked cat bumps at once, so the
// board is the same after every tap and each iteration is one tap plus the dead-end check.
void RunBlockedTaps(benchmark::State& state, const CombatData* level) {
  PrepareContent();
  CombatDataModule::GmLevel(70);
  CombatLogicalController logical;
  logical.OnInit();
  logical.m_NextSeed = 1;
  if (level != nullptr) logical.m_NextLevel = *level;
  logical.OnEnter(nullptr);
  CombatCatController& cats = *logical.m_CatController;
  CombatCatInstance* target = nullptr;
  for (const auto& cat : cats.GetCats())
    if (cat->GetBlockState() == CombatCatBlockStateEnum::FullBlocked) target = cat.get();
  if (target == nullptr) {
    state.SkipWithError("the board has no fully blocked cat");
    return;
  }
  for (auto _ : state) {
    target->OnClickCatCallBack();
    benchmark::DoNotOptimize(cats.GetBoard().IsDeadEnd());
  }
  state.counters["cats"] = static_cast<double>(cats.GetCats().size());
  logical.OnRecycle();
  logical.OnDestroy();
}

void BM_TapBlockedCatLargestLevel(benchmark::State& state) {
  const std::optional<CombatData> level = meowt::bench::LoadLevel70Fixture();
  if (!level) {
    state.SkipWithError("the level 70 fixture cannot be read");
    return;
  }
  RunBlockedTaps(state, &*level);
}
BENCHMARK(BM_TapBlockedCatLargestLevel)->Unit(benchmark::kMicrosecond);

void BM_TapBlockedCatThousandCats(benchmark::State& state) {
  const CombatData board = ThousandBlocked();
  RunBlockedTaps(state, &board);
}
BENCHMARK(BM_TapBlockedCatThousandCats)->Unit(benchmark::kMicrosecond);

// One frame of the level 70 fixture (210 cats) on the combat screen.
void BM_FrameLargestLevel(benchmark::State& state) {
  const std::optional<CombatData> level = meowt::bench::LoadLevel70Fixture();
  if (!level) {
    state.SkipWithError("the level 70 fixture cannot be read");
    return;
  }
  meowt::bench::Offscreen screen;
  if (!screen.Open(540, 960)) {
    state.SkipWithError("no offscreen OpenGL renderer");
    return;
  }
  engine::World::Get().Reset();
  engine::Assets::Clear();
  engine::Screen::SetPixelSize(540, 960);
  engine::ManualClock clock;
  engine::Time::SetClock(&clock);
  PrepareContent();
  RegisterGameComponents(true);
  if (engine::Assets::Instantiate("Assets/UI/UIManager.prefab") == nullptr) {
    state.SkipWithError("the start layout does not load");
    return;
  }
  Framework::AudioManager::Instance().Init();
  GameSceneManager::SetSceneState(SceneStateEnum::Game);
  CombatDataModule::GmLevel(70);
  CombatManager& manager = CombatManager::Instance();
  static HomeCombatHost host(nullptr);  // the game's own host; the level is never left
  manager.SetHost(&host);
  manager.Init();
  manager.GetLogical()->m_NextLevel = *level;
  manager.OnEnterGame();
  engine::UIRenderer ui;
  engine::DrawList list;
  auto frame = [&] {
    clock.Advance(1.0 / 60.0);
    engine::Time::BeginFrame();
    engine::World::Get().Tick();
    ui.Build(engine::World::Get(), &list);
    screen.renderer->BeginFrame(engine::Color(1, 0.96f, 0.91f));
    screen.renderer->Submit(list);
    screen.Finish();
    screen.renderer->Present();
  };
  for (int i = 0; i < 30; ++i) frame();  // the panel's show and the first skeleton poses
  for (auto _ : state) frame();
  state.counters["cats"] = static_cast<double>(manager.GetLogical()->m_CatController->GetCats().size());
  state.counters["draws"] = static_cast<double>(list.GetCommands().size());
  manager.OnExitGame();
  engine::World::Get().Reset();
  engine::TweenManager::Get().Clear();
  engine::Time::SetClock(nullptr);
}
BENCHMARK(BM_FrameLargestLevel)->Unit(benchmark::kMillisecond);

}  // namespace
