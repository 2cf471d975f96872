// One frame of the home screen (world tick with the cat's skeleton and the tweens, draw-list
// build, offscreen render) with a mid-game room: a background, the tuxedo cat pouncing and five
// pieces; once still and once with the tap effect playing. Compare with BM_FrameLargestLevel,
// the combat screen's frame of the same run.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/GameComponents.h"
#include "bench/support/Offscreen.h"
#include "decoration/DecorateDataModule.h"
#include "decoration/RedPointDataModule.h"
#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Texture.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UIRenderer.h"
#include "framework/audio/AudioManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPath.h"
#include "home/ClickEffect.h"
#include "home/GameSceneManager.h"
#include "home/GuideDataModule.h"
#include "home/MainRootUI.h"
#include "player/PlayerDataModule.h"
#include "puzzle/CombatDataModule.h"
#include "tables/DataTableManager.h"

namespace {

using namespace meowt;

// Taps every `tapEvery` frames (0: never), about three effects at once at 20.
void RunHomeFrames(benchmark::State& state, int tapEvery) {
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
  engine::Log::SetStderrEnabled(false);
  engine::Application::SetContentRoot(engine::Application::SourceRoot());
  engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryPrefsStore>());
  CombatDataModule::ForgetCache();
  GuideDataModule::ForgetCache();
  DecorateDataModule::ForgetCache();
  RedPointDataModule::ForgetCache();
  PlayerDataModule::ForgetCache();
  Table::DataTableManager::Inst().Init();
  GuideDataModule::SetGuideComplete(true);
  CombatDataModule::GmLevel(12);
  DecorateDataModule::SetBgId("1004");
  DecorateDataModule::SetColorId("3003");
  DecorateDataModule::SetActionId("2005");
  DecorateDataModule::SetHouseId("4003");
  DecorateDataModule::SetToyId("5001");
  DecorateDataModule::SetScaffoldId("6002");
  DecorateDataModule::SetBowlId("7002");
  DecorateDataModule::SetWaterId("8004");
  RegisterGameComponents(true);
  engine::GameObject* top = engine::Assets::Instantiate("Assets/UI/UIManager.prefab");
  if (top == nullptr) {
    state.SkipWithError("the start layout does not load");
    return;
  }
  Framework::AudioManager::Instance().Init();
  ClickEffect* effect = ClickEffect::Create(top);
  GameSceneManager::SetSceneState(SceneStateEnum::Home);
  auto* root = dynamic_cast<MainRootUI*>(Framework::UIManager::Instance()->ShowUI(Framework::UIPath::MainRootUI));
  if (root == nullptr || root->GetCatGraphic() == nullptr) {
    state.SkipWithError("the home room or its cat does not load");
    return;
  }
  engine::UIRenderer ui;
  engine::DrawList list;
  int frameIndex = 0;
  auto frame = [&] {
    if (tapEvery > 0 && frameIndex++ % tapEvery == 0) effect->OnTouchBegan({0.0f, 100.0f});
    clock.Advance(1.0 / 60.0);
    engine::Time::BeginFrame();
    engine::World::Get().Tick();
    ui.Build(engine::World::Get(), &list);
    screen.renderer->BeginFrame(engine::Color(1, 0.96f, 0.91f));
    screen.renderer->Submit(list);
    screen.Finish();
    screen.renderer->Present();
  };
  for (int i = 0; i < 30; ++i) frame();  // the panel's show and the cat's first poses
  for (auto _ : state) frame();
  state.counters["draws"] = static_cast<double>(list.GetCommands().size());
  state.counters["effects"] = static_cast<double>(effect->PlayingCount());
  // What the room's pictures hold: every live texture at 4 bytes a pixel, and the CPU copies
  // still resident (the rest is only in the driver).
  const engine::Texture::Census textures = engine::Texture::Live();
  state.counters["textures_MB"] = static_cast<double>(textures.bytes) / 1e6;
  state.counters["cpu_copies_MB"] = static_cast<double>(textures.cpuBytes) / 1e6;
  GameSceneManager::SetSceneState(SceneStateEnum::None);
  engine::World::Get().Reset();
  engine::TweenManager::Get().Clear();
  engine::Time::SetClock(nullptr);
}

void BM_FrameHome(benchmark::State& state) { RunHomeFrames(state, 0); }
BENCHMARK(BM_FrameHome)->Unit(benchmark::kMillisecond);

void BM_FrameHomeTapping(benchmark::State& state) { RunHomeFrames(state, 20); }
BENCHMARK(BM_FrameHomeTapping)->Unit(benchmark::kMillisecond);

}  // namespace
