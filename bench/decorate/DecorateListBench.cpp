// The decorate screen's type list over the shipped home root, drawn offscreen through the whole
// engine path (World tick, draw-list build, OpenGL render): the frame of the screen with its list
// closed, the frame in which the longest list opens, and frames that each scroll that list by one
// screen (one viewport height), all in one run. The argument is the number of toys added to the
// shipped table (0: the shipped longest list, the eight coats; 200: a toy list of 206), so the two
// runs show whether a long list costs more per frame than a short one: only the entries in view
// are built, and entries scrolled out are reused.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/GameComponents.h"
#include "bench/support/Offscreen.h"
#include "decoration/DecorateDataModule.h"
#include "decoration/DecorateFunc.h"
#include "decoration/DecorateManager.h"
#include "decoration/DecorateUI.h"
#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/registry/EngineAssets.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UIRenderer.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPath.h"
#include "home/GuideDataModule.h"
#include "home/MainRootUI.h"
#include "home/MainUI.h"
#include "tables/DataTableManager.h"

namespace {

namespace fs = std::filesystem;
using meowt::bench::Offscreen;
using SteadyClock = std::chrono::steady_clock;

double Ms(SteadyClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A content folder that is the shipped one except for `extraToys` more toy rows in the table
// (ids 5101 on, each with a shipped toy's pictures).
fs::path MakeContent(int extraToys) {
  const fs::path root = fs::temp_directory_path() / ("meowt-bench-decorate-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "assets" / "Resources");
  const fs::path shipped = fs::path(engine::Application::SourceRoot()) / "assets";
  fs::create_directory_symlink(shipped / "Assets", root / "assets" / "Assets");
  fs::copy(shipped / "Resources", root / "assets" / "Resources", fs::copy_options::recursive);
  std::ofstream table(root / "assets" / "Resources" / "TableData" / "Decorate.txt", std::ios::app);
  for (int i = 0; i < extraToys; ++i) {
    const std::string picture = std::to_string(5001 + i % 6);
    table << (5101 + i) << "\tToy\t玩具" << i << "\t\t\tFalse\tAssets/Texture/Decorate/Icon/" << picture
          << ".png\tAssets/Texture/Decorate/Room/" << picture << ".png\n";
  }
  return root;
}

void BM_DecorateLongestList(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  const int extraToys = static_cast<int>(state.range(0));
  Offscreen screen;
  if (!screen.Open(540, 960)) {
    state.SkipWithError("no offscreen OpenGL renderer");
    return;
  }
  const fs::path content = MakeContent(extraToys);
  engine::Application::SetContentRoot(content.string());
  engine::World::Get().Reset();
  engine::TweenManager::Get().Clear();
  engine::Screen::SetPixelSize(540, 960);
  engine::ManualClock clock;
  engine::Time::SetClock(&clock);
  engine::Assets::Clear();
  engine::RegisterEngineAssets();
  meowt::RegisterGameComponents(false);
  engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryPrefsStore>());
  meowt::DecorateDataModule::ForgetCache();
  meowt::GuideDataModule::ForgetCache();
  Table::DataTableManager::Inst().ReleaseAllTable();
  Table::DataTableManager::Inst().Init();
  meowt::GuideDataModule::SetGuideComplete(true);
  // A player who owns half of the longest list and wears the first coat.
  const Table::DecorateTypeEnum type = extraToys > 0 ? Table::DecorateTypeEnum::Toy : Table::DecorateTypeEnum::Color;
  const auto ids = meowt::DecorateFunc::GetDecorateIdListsByType(type);
  for (std::size_t i = 0; i < ids.size(); i += 2) meowt::DecorateDataModule::AddDecorateItem(ids[i]);
  meowt::DecorateDataModule::AddDecorateItem("3001");
  meowt::DecorateDataModule::SetColorId("3001");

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
  auto timed = [&] {
    const auto t0 = SteadyClock::now();
    frame();
    return Ms(SteadyClock::now() - t0);
  };

  engine::Assets::Instantiate("Assets/UI/UIManager.prefab");
  Framework::UIManager* manager = Framework::UIManager::Instance();
  auto* root = manager != nullptr ? dynamic_cast<meowt::MainRootUI*>(manager->ShowUI(Framework::UIPath::MainRootUI)) : nullptr;
  if (root == nullptr || root->GetDecorateUI() == nullptr) {
    state.SkipWithError("the home root does not open");
    return;
  }
  for (int i = 0; i < 90; ++i) frame();
  root->GetMainUI()->OnCatHouseBtn();
  for (int i = 0; i < 40; ++i) frame();
  meowt::DecorateUI* decorate = root->GetDecorateUI();
  meowt::PooledScrollList* scroll = decorate->m_ListDecorate.Get();
  engine::GameObject* contentObject = scroll != nullptr ? scroll->GetContent() : nullptr;
  if (contentObject == nullptr) {
    state.SkipWithError("the decorate list has no content");
    return;
  }

  double closedMs = 0, openMs = 0, scrollMs = 0, worstScrollMs = 0;
  int opens = 0, scrolls = 0, closedFrames = 0;
  int maxBuilt = 0;
  for (auto _ : state) {
    // The closed screen.
    for (int i = 0; i < 20; ++i, ++closedFrames) closedMs += timed();
    // The frame in which the longest list opens.
    const auto t0 = SteadyClock::now();
    decorate->RefreshDecorateItemList(type);
    frame();
    openMs += Ms(SteadyClock::now() - t0);
    ++opens;
    for (int i = 0; i < 20; ++i) frame();  // the panel slides in
    // One screen further every frame, back to the top at the end.
    const float view = contentObject->GetParent()->GetRect().GetRect().height;
    const float most = std::max(0.0f, contentObject->GetRect().GetSizeDelta().y - view);
    float y = 0;
    for (int i = 0; i < 40; ++i, ++scrolls) {
      y = y + view > most + 1 ? 0 : y + view;
      contentObject->GetRect().SetAnchoredPosition({0, y});
      const double ms = timed();
      scrollMs += ms;
      worstScrollMs = std::max(worstScrollMs, ms);
      maxBuilt = std::max(maxBuilt, static_cast<int>(scroll->GetBuiltEntries().size()));
    }
    decorate->OnDecorateItemCloseBtn();
    for (int i = 0; i < 30; ++i) frame();
  }
  state.counters["entries"] = static_cast<double>(ids.size());
  state.counters["closed_ms"] = closedMs / closedFrames;
  state.counters["open_ms"] = openMs / opens;
  state.counters["scroll_ms"] = scrollMs / scrolls;
  state.counters["scroll_worst_ms"] = worstScrollMs;
  state.counters["built_max"] = maxBuilt;
  state.counters["created"] = scroll->GetCreatedCount();

  manager->CloseUI(Framework::UIPath::MainRootUI);
  for (int i = 0; i < 60; ++i) frame();
  engine::World::Get().Reset();
  engine::TweenManager::Get().Clear();
  engine::Assets::Clear();
  Table::DataTableManager::Inst().ReleaseAllTable();
  engine::Time::SetClock(nullptr);
  engine::Application::SetContentRoot(engine::Application::SourceRoot());
  fs::remove_all(content);
  engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_DecorateLongestList)->Arg(0)->Arg(200)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
