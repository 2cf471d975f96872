// What deciding whether a frame changed costs: the comparison the App runs every frame
// before it draws (FrameChangeTracker::Compare) on a screen of 2,000 images, when nothing
// moved (the idle case) and when one image moved (a partial frame), against building the
// draw list itself.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/FrameChangeTracker.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRenderer.h"

namespace {

using namespace engine;

// The items form 40 columns and 50 rows, with x from -500 to 475 and y from -900 to 864, and share
// one sprite. The last item is returned so that the caller has one image to move.
GameObject* BuildScreen() {
  auto sprite = Sprite::Create(Texture::Create(Bitmap(64, 64)));
  GameObject* root = GameObject::Create("BenchRoot");
  root->GetRect().SetAnchors({0, 0}, {1, 1});
  root->GetRect().SetSizeDelta({0, 0});
  GameObject* last = nullptr;
  for (int i = 0; i < 2000; ++i) {
    last = GameObject::Create("Item", root);
    last->GetRect().SetAnchoredPosition({static_cast<float>((i % 40) * 25 - 500), static_cast<float>((i / 40) * 36 - 900)});
    last->GetRect().SetSizeDelta({40, 40});
    last->GetRect().SetLocalRotationZ(static_cast<float>(i * 7));
    last->AddComponent<Image>()->SetSprite(sprite);
  }
  return last;
}

// Two lists are built before timing starts, one remembered as shown and one as the next frame.
// Remember is not called in the loop, so each iteration compares the same pair and gets the same
// kind of result.
void BM_FrameChange(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  const bool moved = state.range(0) != 0;
  World::Get().Reset();
  Screen::SetPixelSize(540, 960);
  GameObject* mover = BuildScreen();
  UIRenderer ui;
  DrawList shown, next;
  ui.Build(World::Get(), &shown);
  FrameChangeTracker tracker;
  tracker.Remember(shown, Color::White(), 540, 960);
  // The move has to fall between the two builds; before the first, both lists would hold the new
  // position and nothing would differ.
  if (moved) mover->GetRect().SetAnchoredPosition(mover->GetRect().GetAnchoredPosition() + Vec2(3, 2));
  ui.Build(World::Get(), &next);
  std::vector<ClipRect> damage;
  FrameChangeTracker::Change change = FrameChangeTracker::Change::None;
  for (auto _ : state) {
    // Colour and size match those given to Remember, so only the draw lists can differ.
    change = tracker.Compare(next, Color::White(), 540, 960, &damage);
    // Keeps the compiler from dropping the comparison as unused work.
    benchmark::DoNotOptimize(change);
  }
  state.counters["vertices"] = static_cast<double>(next.GetVertices().size());
  // With moved = 1 this shows whether the partial case was really what got measured.
  state.counters["partial"] = change == FrameChangeTracker::Change::Part ? 1 : 0;
  state.counters["damage_rects"] = static_cast<double>(damage.size());
  World::Get().Reset();
}

BENCHMARK(BM_FrameChange)->ArgName("moved")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Builds the same still tree again and again into one reused list. It reports in microseconds,
// like BM_FrameChange, so the two can be read against each other.
void BM_FrameChangeBuildList(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  World::Get().Reset();
  Screen::SetPixelSize(540, 960);
  BuildScreen();
  UIRenderer ui;
  DrawList list;
  for (auto _ : state) {
    ui.Build(World::Get(), &list);
    benchmark::DoNotOptimize(list.GetVertices().data());
  }
  World::Get().Reset();
}

BENCHMARK(BM_FrameChangeBuildList)->Unit(benchmark::kMicrosecond);

}  // namespace
