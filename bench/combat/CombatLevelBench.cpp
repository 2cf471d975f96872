// The level's costs: one tap on a fully blocked cat with its bump and dead-end check (the
// cat logic, the board index and the block refresh of every cat) on the 210-cat level 70
// fixture and on a 1,000-cat board; one whole frame of that fixture on the combat screen
// (world tick with the timer and tweens, draw-list build, offscreen render); and a second of
// that screen left alone, drawn only when its picture changes.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/GameComponents.h"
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
#include "engine/render/FrameChangeTracker.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UIRenderer.h"
#include "framework/audio/AudioManager.h"
#include "home/GameSceneManager.h"
#include "home/GuideDataModule.h"
#include "home/HomeCombatHost.h"
#include "puzzle/CombatCatInstance.h"
#include "puzzle/CombatDataController.h"
#include "puzzle/CombatDataModule.h"
#include "puzzle/CombatLogicalController.h"
#include "puzzle/CombatManager.h"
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

// The combat screen on the level 70 fixture (210 cats) drawn into an offscreen renderer,
// entered as the game enters a level; Open reports why it could not be.
class FixtureScreen {
public:
  const char* Open() {
    const std::optional<CombatData> level = meowt::bench::LoadLevel70Fixture();
    if (!level) return "the level 70 fixture cannot be read";
    if (!m_Screen.Open(540, 960)) return "no offscreen OpenGL renderer";
    engine::World::Get().Reset();
    engine::Assets::Clear();
    engine::Screen::SetPixelSize(540, 960);
    engine::Time::SetClock(&m_Clock);
    PrepareContent();
    RegisterGameComponents(true);
    if (engine::Assets::Instantiate("Assets/UI/UIManager.prefab") == nullptr) return "the start layout does not load";
    Framework::AudioManager::Instance().Init();
    GameSceneManager::SetSceneState(SceneStateEnum::Game);
    CombatDataModule::GmLevel(70);
    CombatManager& manager = CombatManager::Instance();
    static HomeCombatHost host(nullptr);  // the game's own host; the level is never left
    manager.SetHost(&host);
    manager.Init();
    manager.GetLogical()->m_NextLevel = *level;
    manager.OnEnterGame();
    m_Entered = true;
    return nullptr;
  }
  ~FixtureScreen() {
    if (m_Entered) CombatManager::Instance().OnExitGame();
    engine::World::Get().Reset();
    engine::TweenManager::Get().Clear();
    engine::Time::SetClock(nullptr);
  }
  // One frame's logic and draw list, `seconds` after the last.
  void Update(double seconds) {
    m_Clock.Advance(seconds);
    engine::Time::BeginFrame();
    engine::World::Get().Tick();
    m_Ui.Build(engine::World::Get(), &m_List);
  }
  // Draws the draw list whole and waits for the GPU.
  void Draw() {
    m_Screen.renderer->BeginFrame(engine::Color(1, 0.96f, 0.91f));
    m_Screen.renderer->Submit(m_List);
    m_Screen.Finish();
    m_Screen.renderer->Present();
  }
  const engine::DrawList& GetList() const { return m_List; }
  std::size_t CatCount() const { return CombatManager::Instance().GetLogical()->m_CatController->GetCats().size(); }

private:
  meowt::bench::Offscreen m_Screen;
  engine::ManualClock m_Clock;
  engine::UIRenderer m_Ui;
  engine::DrawList m_List;
  bool m_Entered = false;
};

// One frame of the level 70 fixture (210 cats) on the combat screen, drawn whole.
void BM_FrameLargestLevel(benchmark::State& state) {
  FixtureScreen screen;
  if (const char* why = screen.Open()) {
    state.SkipWithError(why);
    return;
  }
  auto frame = [&] {
    screen.Update(1.0 / 60.0);
    screen.Draw();
  };
  for (int i = 0; i < 30; ++i) frame();  // the panel's show and the first skeleton poses
  for (auto _ : state) frame();
  state.counters["cats"] = static_cast<double>(screen.CatCount());
  state.counters["draws"] = static_cast<double>(screen.GetList().GetCommands().size());
}
BENCHMARK(BM_FrameLargestLevel)->Unit(benchmark::kMillisecond);

// One second of the untouched fixture at 120 frames a second, as the app runs it: every frame
// its logic, draw list and change check, and a draw only when the picture changed. The cats
// idle; with the skeleton views' sub-pixel hold (hold:1) most frames change nothing and are
// not drawn, without it (hold:0) every frame is. Counters: frames drawn in the second.
void BM_IdleSecondLargestLevel(benchmark::State& state) {
  const bool hold = state.range(0) != 0;
  engine::SkeletonGraphic::SetDefaultHoldPixels(hold ? engine::SkeletonGraphic::kDefaultHoldPixels : 0.0f);
  {
    FixtureScreen screen;
    if (const char* why = screen.Open()) {
      state.SkipWithError(why);
      engine::SkeletonGraphic::SetDefaultHoldPixels(engine::SkeletonGraphic::kDefaultHoldPixels);
      return;
    }
    engine::FrameChangeTracker shown;
    std::vector<engine::ClipRect> damage;
    const engine::Color clear(1, 0.96f, 0.91f);
    int drawn = 0;
    auto frame = [&] {
      screen.Update(1.0 / 120.0);
      if (shown.Compare(screen.GetList(), clear, 540, 960, &damage) == engine::FrameChangeTracker::Change::None) return;
      screen.Draw();
      shown.Remember(screen.GetList(), clear, 540, 960);
      ++drawn;
    };
    for (int i = 0; i < 120; ++i) frame();  // the panel's show and the first skeleton poses
    drawn = 0;
    int seconds = 0;
    for (auto _ : state) {
      for (int i = 0; i < 120; ++i) frame();
      ++seconds;
    }
    state.counters["drawn_per_s"] = seconds > 0 ? static_cast<double>(drawn) / seconds : 0.0;
    state.counters["cats"] = static_cast<double>(screen.CatCount());
  }
  engine::SkeletonGraphic::SetDefaultHoldPixels(engine::SkeletonGraphic::kDefaultHoldPixels);
}
BENCHMARK(BM_IdleSecondLargestLevel)->ArgName("hold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
