// Text costs: a 200-label list over row images through the whole engine path against the
// same quads drawn with one SDL_RenderGeometry call per texture (one run, side by side); the
// draw-list build of the combat screen's first frame with nothing rasterised yet; and a timer
// label whose text changes every frame, counting the glyphs rasterised while it runs.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "bench/support/Offscreen.h"
#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRenderer.h"
#include "framework/audio/AudioManager.h"
#include "home/GameSceneManager.h"
#include "home/GuideDataModule.h"
#include "puzzle/CombatDataController.h"
#include "puzzle/CombatDataModule.h"
#include "puzzle/CombatManager.h"
#include "puzzle/core/CombatLog.h"
#include "tables/DataTableManager.h"

namespace {

using namespace engine;
using meowt::bench::Offscreen;

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The count is a running total for the shared atlas, so callers read it before and after and
// report the difference.
std::size_t Rasterised() { return GlyphAtlas::Shared().GetRasterizeCount(); }

// 40 rows of a level list, each a row image with five labels on it (level, name, stars,
// best time, a button text); every other label has an outline and a shadow.
void BuildRows(const std::shared_ptr<Sprite>& row) {
  GameObject* root = GameObject::Create("BenchRoot");
  root->GetRect().SetAnchors({0, 0}, {1, 1});
  root->GetRect().SetSizeDelta({0, 0});
  static const char* const kNames[] = {"猫咪出逃", "毛线迷宫", "午后阳台", "鱼干仓库", "纸箱城堡"};
  for (int r = 0; r < 40; ++r) {
    GameObject* item = GameObject::Create("Row", root);
    item->GetRect().SetSizeDelta({1000, 44});
    // Rows go down in steps of 46 for a height of 44, from y = 900 to -894, so they do not
    // overlap.
    item->GetRect().SetAnchoredPosition({0, 900 - static_cast<float>(r) * 46});
    item->AddComponent<Image>()->SetSprite(row);
    // For r = 12 the texts are 第13关, 午后阳台, ★ 0, 02:22 and 开始. The mix of repeated and changing
    // strings lets many labels share glyphs.
    const std::string texts[5] = {"第" + std::to_string(r + 1) + "关", kNames[r % 5], "★ " + std::to_string(r % 4),
                                  "0" + std::to_string(r % 10) + ":" + std::to_string(10 + r), "开始"};
    for (int k = 0; k < 5; ++k) {
      GameObject* go = GameObject::Create("Text", item);
      go->GetRect().SetSizeDelta({180, 40});
      go->GetRect().SetAnchoredPosition({-400 + static_cast<float>(k) * 200, 0});
      auto* label = go->AddComponent<Label>();
      label->SetText(texts[k]);
      label->SetFontSize(32);
      label->SetAlignment(TextAnchor::MiddleCenter);
      label->SetColor(Color::FromHex(0x8A5A3C));
      // r * 5 + k numbers the labels from 0 to 199. As a row has an odd number of labels, the
      // styled ones shift by one from row to row, and exactly 100 of the 200 get an outline and a
      // shadow. White replaces the brown set just above.
      if ((r * 5 + k) % 2 == 0) {
        label->SetColor(Color::White());
        label->SetOutline(Color::FromHex(0x5A3D2B, 0.7f), 2);
        label->SetShadow(Color::FromHex(0x5A3D2B, 0.35f), {2, -3});
      }
    }
  }
}

// Works like the image benchmark: one engine frame fills the draw list, its quads are copied once
// into SDL buffers, and the loop times both paths in turn. Nothing in the tree is changed between
// frames, so both draw the same labels and rows throughout.
void BM_Frame200LabelsOverRows(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  Offscreen screen;
  if (!screen.Open(540, 960)) {
    state.SkipWithError("no offscreen OpenGL renderer");
    return;
  }
  // Without the font there would be no text to measure. The check comes before the clock is
  // installed, so this early return leaves nothing to undo.
  if (FontLibrary::Get(false, 16) == nullptr) {
    state.SkipWithError("Noto Sans CJK is not installed");
    return;
  }
  World::Get().Reset();
  Screen::SetPixelSize(540, 960);
  ManualClock clock;
  Time::SetClock(&clock);
  Bitmap pixels(64, 16);
  // Green falls from 230 in row 0 to 200 in row 15, which gives the row image a slight vertical
  // gradient.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 64; ++x) pixels.Set(x, y, {255, static_cast<std::uint8_t>(230 - y * 2), 200, 255});
  const auto row = Sprite::Create(Texture::Create(std::move(pixels)));
  BuildRows(row);

  UIRenderer ui;
  DrawList list;
  auto engineFrame = [&] {
    clock.Advance(1.0 / 60.0);
    Time::BeginFrame();
    World::Get().Tick();
    ui.Build(World::Get(), &list);
    screen.renderer->BeginFrame(Color(1, 0.96f, 0.91f));
    screen.renderer->Submit(list);
    screen.Finish();
    screen.renderer->Present();
  };
  // Fills `list` for the copy below, and gets the first rasterising of the labels' glyphs done
  // before the count and the timing start.
  engineFrame();

  // The same quads, grouped by texture, as SDL vertices ready to hand over.
  SDL_Renderer* sdl = screen.renderer->GetSdlRenderer();
  // The textures behind the text are not known beforehand, so they are collected in order of first
  // use. `owners`, `textures`, `vertices` and `indices` grow together, and the same t must address
  // all four. The raw pointers serve only for comparison.
  std::vector<const Texture*> owners;
  std::vector<SDL_Texture*> textures;
  std::vector<std::vector<SDL_Vertex>> vertices;
  std::vector<std::vector<int>> indices;
  for (const DrawCommand& cmd : list.GetCommands()) {
    std::size_t t = 0;
    while (t < owners.size() && owners[t] != cmd.texture.get()) ++t;
    // Running off the end of `owners` means the texture is new, so each parallel vector gets an
    // entry before t is used below.
    if (t == owners.size()) {
      owners.push_back(cmd.texture.get());
      // A command may have no texture. It gets a group with a null SDL texture, which
      // SDL_RenderGeometry draws in plain vertex colours.
      textures.push_back(cmd.texture != nullptr ? screen.renderer->GetSdlTexture(*cmd.texture) : nullptr);
      vertices.emplace_back();
      indices.emplace_back();
    }
    // Shifts the command's own indices to where its vertices land in the group's buffer: after 40
    // stored vertices, index 2 becomes 42.
    const int base = static_cast<int>(vertices[t].size());
    for (std::uint32_t k = 0; k < cmd.vertexCount; ++k) {
      const Vertex& v = list.GetVertices()[cmd.vertexOffset + k];
      vertices[t].push_back({{v.position.x, v.position.y}, {v.r, v.g, v.b, v.a}, {v.uv.x, v.uv.y}});
    }
    for (std::uint32_t k = 0; k < cmd.indexCount; ++k)
      indices[t].push_back(base + static_cast<int>(list.GetIndices()[cmd.indexOffset + k]));
  }
  auto bareFrame = [&] {
    SDL_SetRenderDrawColor(sdl, 255, 245, 232, 255);
    SDL_RenderClear(sdl);
    for (std::size_t t = 0; t < textures.size(); ++t)
      SDL_RenderGeometry(sdl, textures[t], vertices[t].data(), static_cast<int>(vertices[t].size()), indices[t].data(),
                         static_cast<int>(indices[t].size()));
    screen.Finish();
    SDL_RenderPresent(sdl);
  };
  bareFrame();

  // Read after the warm-up frames, so the `rasterised` counter covers the timed loop alone; 0
  // means that the labels were drawn wholly from glyphs already in the atlas.
  const std::size_t rasterisedBefore = Rasterised();
  double engineMs = 0, bareMs = 0, buildMs = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    engineFrame();
    auto t1 = std::chrono::steady_clock::now();
    bareFrame();
    auto t2 = std::chrono::steady_clock::now();
    // A build on its own, with no Tick, submit or present, to show how much of engine_ms goes into
    // making the list.
    ui.Build(World::Get(), &list);
    auto t3 = std::chrono::steady_clock::now();
    engineMs += Ms(t1 - t0);
    bareMs += Ms(t2 - t1);
    buildMs += Ms(t3 - t2);
  }
  const double n = static_cast<double>(state.iterations());
  // 40 rows of five labels, as BuildRows makes them; this must be changed along with it.
  state.counters["labels"] = 200;
  state.counters["engine_ms"] = engineMs / n;
  state.counters["bare_ms"] = bareMs / n;
  state.counters["build_ms"] = buildMs / n;
  state.counters["ratio"] = bareMs > 0 ? engineMs / bareMs : 0;
  state.counters["draw_calls"] = static_cast<double>(list.GetCommands().size());
  state.counters["bare_calls"] = static_cast<double>(textures.size());
  state.counters["rasterised"] = static_cast<double>(Rasterised() - rasterisedBefore);

  World::Get().Reset();
  // The clock is a local variable, so Time must drop its pointer before the function ends.
  Time::SetClock(nullptr);
}
BENCHMARK(BM_Frame200LabelsOverRows)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The combat screen of level 1 with nothing rasterised yet (an empty atlas); with
// `fonts_closed` the font files are opened during the frame too, as in a process's very first.
// warm_ms is the same build once its glyphs are in the atlas.
void BM_FirstFrameCombat(benchmark::State& state) {
  const bool closeFonts = state.range(0) != 0;
  using namespace meowt;
  Offscreen screen;
  if (!screen.Open(540, 960)) {
    state.SkipWithError("no offscreen OpenGL renderer");
    return;
  }
  Log::SetStderrEnabled(false);
  // An empty sink discards the combat log, so that writing messages costs nothing here.
  CombatLog::SetSink([](CombatLogLevel, std::string_view) {});
  Application::SetContentRoot(engine::Application::SourceRoot());
  ManualClock clock;
  Time::SetClock(&clock);
  double buildMs = 0, frameMs = 0, glyphs = 0, draws = 0, warmMs = 0;
  for (auto _ : state) {
    // Every iteration sets up the whole screen anew, because a first frame can be measured only
    // once per setup. That work is far more than the frame itself and stays outside the library's
    // timer.
    state.PauseTiming();
    World::Get().Reset();
    TweenManager::Get().Clear();
    Assets::Clear();
    Screen::SetPixelSize(540, 960);
    // An empty in-memory store goes in first and the modules' caches are dropped after it, so that
    // progress left by an earlier iteration or benchmark does not carry over into this start.
    PlayerPrefs::SetStore(std::make_shared<MemoryPrefsStore>());
    CombatDataModule::ForgetCache();
    GuideDataModule::ForgetCache();
    Table::DataTableManager::Inst().Init();
    CombatDataController::RegisterLevelLoader();
    GuideDataModule::SetGuideComplete(true);
    RegisterGameComponents(true);
    if (Assets::Instantiate("Assets/UI/UIManager.prefab") == nullptr) {
      state.SkipWithError("the start layout does not load");
      return;
    }
    Framework::AudioManager::Instance().Init();
    GameSceneManager::SetSceneState(SceneStateEnum::Game);
    CombatDataModule::GmLevel(1);
    CombatManager& manager = CombatManager::Instance();
    manager.Init();
    manager.OnEnterGame();
    // Clearing comes after the setup, because the setup may itself have laid out text. Done
    // earlier, some glyphs could already be back in the atlas when the measured build starts.
    GlyphAtlas::Shared().Clear();
    if (closeFonts) FontLibrary::CloseAll();
    // Read after the clear and just before the frame, so the difference counts only what this
    // iteration's frame rasterises.
    const std::size_t before = Rasterised();
    UIRenderer ui;
    DrawList list;
    clock.Advance(1.0 / 60.0);
    Time::BeginFrame();
    // Tick runs while the timer is paused: build_ms and frame_ms cover drawing, not the first
    // update of the components.
    World::Get().Tick();
    state.ResumeTiming();
    // Two spans share this start: t0 to t1 is the build with its rasterising, and t0 to t2 adds
    // submit and Finish. Present is left out of both.
    const auto t0 = std::chrono::steady_clock::now();
    ui.Build(World::Get(), &list);
    const auto t1 = std::chrono::steady_clock::now();
    screen.renderer->BeginFrame(Color(1, 0.96f, 0.91f));
    screen.renderer->Submit(list);
    screen.Finish();
    const auto t2 = std::chrono::steady_clock::now();
    state.PauseTiming();
    {
      // The same build again, every glyph now in the atlas.
      DrawList again;
      const auto a = std::chrono::steady_clock::now();
      // Building into a second list leaves `list` as the first frame made it, for the draw-call
      // count below. The difference between build_ms and warm_ms is then roughly the cost of the
      // missing glyphs.
      ui.Build(World::Get(), &again);
      warmMs += Ms(std::chrono::steady_clock::now() - a);
    }
    screen.renderer->Present();
    buildMs += Ms(t1 - t0);
    frameMs += Ms(t2 - t0);
    // Taken after the second build, so a glyph that the warm build still had to rasterise would be
    // counted too.
    glyphs += static_cast<double>(Rasterised() - before);
    draws += static_cast<double>(list.GetCommands().size());
    // Leaves the game while its world still exists; the next iteration resets the world at its
    // start.
    manager.OnExitGame();
    // The timer has to run again at the end of the body, since the next iteration opens with
    // PauseTiming, which expects a running timer.
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["build_ms"] = buildMs / n;
  state.counters["frame_ms"] = frameMs / n;
  state.counters["warm_ms"] = warmMs / n;
  state.counters["rasterised"] = glyphs / n;
  state.counters["draw_calls"] = draws / n;
  World::Get().Reset();
  TweenManager::Get().Clear();
  Time::SetClock(nullptr);
}
// A fixed count of five means that each average is taken over five complete setups, for each of
// the two font cases.
BENCHMARK(BM_FirstFrameCombat)->ArgName("fonts_closed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// A "mm:ss.cc" timer that changes every frame, with an outline, among a few static labels.
void BM_TimerLabelPerFrame(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  Offscreen screen;
  if (!screen.Open(540, 960)) {
    state.SkipWithError("no offscreen OpenGL renderer");
    return;
  }
  if (FontLibrary::Get(false, 16) == nullptr) {
    state.SkipWithError("Noto Sans CJK is not installed");
    return;
  }
  World::Get().Reset();
  Screen::SetPixelSize(540, 960);
  GameObject* go = GameObject::Create("Timer");
  go->GetRect().SetSizeDelta({400, 80});
  auto* timer = go->AddComponent<Label>();
  timer->SetFontSize(56);
  timer->SetBold(true);
  timer->SetAlignment(TextAnchor::MiddleCenter);
  timer->SetOutline(Color::FromHex(0x5A3D2B, 0.7f), 3);
  UIRenderer ui;
  DrawList list;
  int frame = 0;
  // The text is derived from a count of hundredths: 599999 gives 599999 / 6000 = 99 minutes, 5999
  // % 60 = 59 seconds and 99 hundredths, so 99:59.99, and the next frame shows 99:59.98. `frame`
  // is captured by reference, so the text follows the counter that `draw` advances.
  auto text = [&frame] {
    const int cs = 599999 - frame;  // counts down in hundredths
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d.%02d", cs / 6000 % 100, cs / 100 % 60, cs % 100);
    return std::string(buffer);
  };
  // The new text must be set before the build, or the list would show the previous one. There is
  // no Tick here, so the measured cost is text layout, list building and rendering.
  auto draw = [&] {
    timer->SetText(text());
    ++frame;
    ui.Build(World::Get(), &list);
    screen.renderer->BeginFrame(Color(1, 0.96f, 0.91f));
    screen.renderer->Submit(list);
    screen.Finish();
    screen.renderer->Present();
  };
  // A thousand frames take the timer from 99:59.99 to 99:50.00, so the last digit of the seconds
  // and both digits of the hundredths run through 0 to 9 before counting starts.
  for (int i = 0; i < 1000; ++i) draw();  // every digit has been shown
  const std::size_t before = Rasterised();
  // The warm-up has shown all ten digits, so `rasterised` tells whether changing the text costs
  // new glyphs or only a new arrangement of old ones.
  for (auto _ : state) draw();
  state.counters["rasterised"] = static_cast<double>(Rasterised() - before);
  state.counters["frames"] = static_cast<double>(state.iterations());
  state.counters["draw_calls"] = static_cast<double>(list.GetCommands().size());
  World::Get().Reset();
}
BENCHMARK(BM_TimerLabelPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
