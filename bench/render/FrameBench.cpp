// One frame of a 2,000-image UI tree through the whole engine path (World tick, draw-list
// build, OpenGL render offscreen) against the bare cost of drawing the same quads with one
// SDL_RenderGeometry call per texture, measured side by side in one run.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/support/Offscreen.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRenderer.h"

namespace {

using namespace engine;
using meowt::bench::Offscreen;

// The group count also fixes the layout: BuildTree puts five groups in a row, so 40 groups make 8
// rows with y from -770 to 770. Changing it moves the block off centre unless the offsets there
// change too.
constexpr int kGroups = 40;
constexpr int kPerGroup = 50;  // 2,000 images
constexpr int kTextures = 4;

// Each sprite gets a Texture of its own rather than a region of a shared one, so going from one
// sprite to another is also a change of texture.
std::vector<std::shared_ptr<Sprite>> MakeSprites() {
  std::vector<std::shared_ptr<Sprite>> sprites;
  for (int t = 0; t < kTextures; ++t) {
    Bitmap pixels(64, 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        // The test compares the squared distance from (32, 32) with 900, which makes an opaque
        // disc of radius just under 30 on a clear ground. Pixel (32, 3) gives 841 and is opaque;
        // (32, 2) gives exactly 900 and is clear.
        const auto a = static_cast<std::uint8_t>((x - 32) * (x - 32) + (y - 32) * (y - 32) < 900 ? 255 : 0);
        // Green tells the textures apart: inside the disc it is 0, 63, 127 and 191 for t = 0 to 3.
        // The product is computed as int and narrowed only after the division, so 255 * 3 does not
        // wrap.
        pixels.Set(x, y, {a, static_cast<std::uint8_t>(a * t / kTextures), a, a});
      }
    sprites.push_back(Sprite::Create(Texture::Create(std::move(pixels))));
  }
  return sprites;
}

// Groups of rotated, scaled sprites; with `interleaved` each group switches texture, as a
// real screen does, otherwise neighbouring groups share textures so runs stay long.
void BuildTree(const std::vector<std::shared_ptr<Sprite>>& sprites, bool interleaved) {
  GameObject* root = GameObject::Create("BenchRoot");
  root->GetRect().SetAnchors({0, 0}, {1, 1});
  root->GetRect().SetSizeDelta({0, 0});
  for (int g = 0; g < kGroups; ++g) {
    GameObject* group = GameObject::Create("Group", root);
    group->GetRect().SetAnchoredPosition({static_cast<float>((g % 5) * 200 - 400), static_cast<float>((g / 5) * 220 - 770)});
    group->GetRect().SetSizeDelta({200, 200});
    group->GetRect().SetLocalRotationZ(static_cast<float>(g * 9));
    // Interleaved, the groups take textures 0, 1, 2, 3, 0 and so on. Otherwise the integer
    // division gives groups 0 to 9 texture 0, groups 10 to 19 texture 1, and so on, ten neighbours
    // to a texture.
    const int texture = interleaved ? g % kTextures : g * kTextures / kGroups;
    for (int i = 0; i < kPerGroup; ++i) {
      GameObject* item = GameObject::Create("Item", group);
      item->GetRect().SetAnchoredPosition({static_cast<float>((i % 10) * 18 - 90), static_cast<float>((i / 10) * 36 - 80)});
      item->GetRect().SetSizeDelta({60, 60});
      item->GetRect().SetLocalRotationZ(static_cast<float>(i * 7));
      // Only x is scaled, from 0.80 to 0.99 in a cycle of 20, so the items are not all the same
      // shape.
      item->GetRect().SetLocalScale({0.8f + 0.01f * static_cast<float>(i % 20), 1, 1});
      auto* image = item->AddComponent<Image>();
      image->SetSprite(sprites[static_cast<std::size_t>(texture)]);
      image->SetColor(Color(1, 1, 1, 0.9f));
    }
  }
}

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The engine path runs first and its draw list is copied into plain SDL buffers. The timed loop
// then alternates the two paths, so both meet the same machine conditions. The copy is made once:
// the tweens keep moving the engine's quads, while the bare path redraws the positions of the
// first frame.
void BM_Frame2000Images(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  const bool interleaved = state.range(0) != 0;
  Offscreen screen;
  if (!screen.Open(540, 960)) {
    state.SkipWithError("no offscreen OpenGL renderer");
    return;
  }
  // World, Screen and Time are process-wide, so the benchmark sets its own state here and puts it
  // back at the end, for the sake of the benchmarks that run after it.
  World::Get().Reset();
  Screen::SetPixelSize(540, 960);
  ManualClock clock;
  Time::SetClock(&clock);
  const auto sprites = MakeSprites();
  BuildTree(sprites, interleaved);
  // 500 running tweens on the tree's images (the tween system is a frame system, so
  // World::Tick below runs them): moves, turns and scales that loop for ever.
  std::vector<GameObject*> images;
  for (const auto& root : World::Get().GetRoots())
    for (Image* image : root->GetComponentsInChildren<Image>()) images.push_back(image->GetGameObject());
  for (std::size_t i = 0; i < 500 && i < images.size(); ++i) {
    // This spreads the 500 tweens evenly over the tree instead of filling the first groups: with
    // 2,000 images it picks indices 0, 4, 8 and so on up to 1996.
    GameObject* go = images[i * images.size() / 500];
    // The three kinds alternate, which gives 167 moves, 167 turns and 166 scales.
    switch (i % 3) {
      case 0: Tween::AnchorPosYTo(go, 40, 1.0f).SetRelative().SetLoops(-1, LoopType::Yoyo); break;
      case 1: Tween::RotateBy(go, 90, 2.0f).SetLoops(-1, LoopType::Incremental).SetEase(Ease::Linear); break;
      default: Tween::ScaleTo(go, 1.2f, 0.7f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine); break;
    }
  }
  state.counters["tweens"] = static_cast<double>(TweenManager::Get().ActiveCount());

  UIRenderer ui;
  DrawList list;
  auto engineFrame = [&] {
    // A fixed step of 1/60 s keeps the animation the same from frame to frame, however long a
    // frame really takes to draw.
    clock.Advance(1.0 / 60.0);
    Time::BeginFrame();
    World::Get().Tick();
    ui.Build(World::Get(), &list);
    screen.renderer->BeginFrame(Color(1, 0.96f, 0.91f));
    screen.renderer->Submit(list);
    // Finish is called inside both timed paths, before presenting, so its cost falls on both sides
    // of the ratio.
    screen.Finish();
    screen.renderer->Present();
  };
  // This untimed frame has to come before the copy below, because it fills `list`. Without it
  // there would be no commands to copy and the bare path would draw nothing.
  engineFrame();

  // The same quads, grouped by texture, as SDL vertices ready to hand over.
  SDL_Renderer* sdl = screen.renderer->GetSdlRenderer();
  std::vector<SDL_Texture*> textures;
  // `textures`, `vertices` and `indices` are parallel: slot t in each belongs to sprites[t].
  std::vector<std::vector<SDL_Vertex>> vertices(sprites.size());
  std::vector<std::vector<int>> indices(sprites.size());
  for (const auto& sprite : sprites) textures.push_back(screen.renderer->GetSdlTexture(*sprite->GetTexture()));
  for (const DrawCommand& cmd : list.GetCommands()) {
    // The search stops only at a match, so the texture of each command must belong to one of the
    // sprites. That holds because the images in the tree are given these sprites and nothing else
    // is added to it.
    std::size_t t = 0;
    while (sprites[t]->GetTexture() != cmd.texture) ++t;
    // Indices in a command count from that command's own first vertex, so they must be shifted
    // when several commands share one buffer. If 200 vertices are already stored, index 3 of the
    // next command becomes 203.
    const int base = static_cast<int>(vertices[t].size());
    for (std::uint32_t k = 0; k < cmd.vertexCount; ++k) {
      const Vertex& v = list.GetVertices()[cmd.vertexOffset + k];
      vertices[t].push_back({{v.position.x, v.position.y}, {v.r, v.g, v.b, v.a}, {v.uv.x, v.uv.y}});
    }
    for (std::uint32_t k = 0; k < cmd.indexCount; ++k)
      indices[t].push_back(base + static_cast<int>(list.GetIndices()[cmd.indexOffset + k]));
  }
  auto bareFrame = [&] {
    // This is the engine frame's clear colour in bytes: 0.96 * 255 is about 245 and 0.91 * 255
    // about 232.
    SDL_SetRenderDrawColor(sdl, 255, 245, 232, 255);
    SDL_RenderClear(sdl);
    // Drawing a texture at a time gives up the tree's back-to-front order where quads of different
    // textures overlap. The quads are the same, but the picture may differ in the interleaved
    // case.
    for (std::size_t t = 0; t < textures.size(); ++t)
      SDL_RenderGeometry(sdl, textures[t], vertices[t].data(), static_cast<int>(vertices[t].size()), indices[t].data(),
                         static_cast<int>(indices[t].size()));
    screen.Finish();
    SDL_RenderPresent(sdl);
  };
  // One untimed pass, so that first-use costs of the bare path stay out of the averages.
  bareFrame();

  double engineMs = 0, bareMs = 0, buildMs = 0;
  for (auto _ : state) {
    // The parts are timed by hand because they share an iteration. The time the library reports
    // for the benchmark is the sum of engine frame, bare frame and extra build; the counters below
    // split it.
    auto t0 = std::chrono::steady_clock::now();
    engineFrame();
    auto t1 = std::chrono::steady_clock::now();
    bareFrame();
    auto t2 = std::chrono::steady_clock::now();
    // This build repeats the one inside engineFrame with no Tick in between, so it measures the
    // draw-list share of engine_ms on the same state of the tree.
    ui.Build(World::Get(), &list);
    auto t3 = std::chrono::steady_clock::now();
    engineMs += Ms(t1 - t0);
    bareMs += Ms(t2 - t1);
    buildMs += Ms(t3 - t2);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["engine_ms"] = engineMs / n;
  state.counters["bare_ms"] = bareMs / n;
  state.counters["build_ms"] = buildMs / n;
  state.counters["ratio"] = bareMs > 0 ? engineMs / bareMs : 0;
  state.counters["draw_calls"] = static_cast<double>(list.GetCommands().size());
  state.counters["bare_calls"] = static_cast<double>(textures.size());

  World::Get().Reset();
  // Time was given the address of the local `clock`, so it has to let go of it before this
  // function returns.
  Time::SetClock(nullptr);
  Screen::SetPixelSize(540, 960);
}

BENCHMARK(BM_Frame2000Images)->ArgName("interleaved")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
