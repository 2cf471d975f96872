// 300 animated skeleton views (8 attachments each) in the UI tree: one frame of update plus
// draw-list build and offscreen render, as a board full of cats costs.

#include <benchmark/benchmark.h>

#include "bench/support/Offscreen.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/registry/EngineAssets.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/UIRenderer.h"

namespace {

using namespace engine;

// A cat skeleton of eight attachments from the shipped board-cat parts, with a looping
// animation that moves every bone.
std::shared_ptr<SkeletonData> MakeCat() {
  // The position in this array decides more than the name: it sets the order of the slots, the
  // height of the bone and how far it turns. Each name also serves as bone, slot, attachment and
  // image file name, so it must match an existing image.
  const char* parts[] = {"tail", "leg_bl", "leg_br", "body", "leg_fl", "leg_fr", "head", "eyes_open"};
  nlohmann::json j;
  j["bones"] = nlohmann::json::array({{{"name", "root"}}});
  j["slots"] = nlohmann::json::array();
  nlohmann::json atts = nlohmann::json::object();
  nlohmann::json bones = nlohmann::json::object();
  for (int i = 0; i < 8; ++i) {
    const std::string name = parts[i];
    // All parts hang directly from the root, stacked 10 units apart from y = -30 for the tail to
    // 40 for the eyes.
    j["bones"].push_back({{"name", name}, {"parent", "root"}, {"y", 10.0 * i - 30}});
    j["slots"].push_back({{"name", name}, {"bone", name}, {"attachment", name}});
    // The outer key is the slot and the inner one the attachment; they are equal because each slot
    // above names its attachment after itself.
    atts[name][name] = {{"image", "Assets/Spine/Cat/orange_tabby/" + name + ".png"}, {"width", 50}, {"height", 50}};
    // The keys at 0 and 1 hold the same values, so the loop closes without a jump. Halfway, the
    // parts turn by 10 to 17 degrees, a different angle for each.
    bones[name] = {{"rotate", {{{"time", 0}, {"angle", 0}}, {{"time", 0.5}, {"angle", 10 + i}}, {{"time", 1}, {"angle", 0}}}},
                   {"translate", {{{"time", 0}, {"y", 0}}, {{"time", 0.5}, {"y", 3}}, {{"time", 1}, {"y", 0}}}}};
  }
  j["skins"]["default"]["attachments"] = atts;
  j["animations"]["idle"] = {{"duration", 1.0}, {"bones", bones}};
  std::string error;
  return SkeletonData::Parse(j, "bench/cat", &error);
}

// Sets up the board once and then times whole frames, from the clock step to Present, so update,
// list building and rendering appear as one figure.
void BM_Frame300Skeletons(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  meowt::bench::Offscreen screen;
  if (!screen.Open(540, 960)) {
    state.SkipWithError("no offscreen OpenGL renderer");
    return;
  }
  RegisterEngineAssets();
  World::Get().Reset();
  Screen::SetPixelSize(540, 960);
  ManualClock clock;
  Time::SetClock(&clock);
  // The parsed skeleton is made once and shared by all 300 views; what differs between them is the
  // state of their animation.
  auto data = MakeCat();
  GameObject* root = GameObject::Create("Board");
  root->GetRect().SetLocalRotationZ(45);
  for (int i = 0; i < 300; ++i) {
    GameObject* cat = GameObject::Create("Cat", root);
    // Twenty cats to a row and 15 rows, with x from -400 to 360 and y from -450 to 390. The cats
    // are taller than the 60-unit row step, so neighbouring rows overlap.
    cat->GetRect().SetAnchoredPosition({static_cast<float>(i % 20) * 40 - 400, static_cast<float>(i / 20) * 60 - 450});
    cat->GetRect().SetSizeDelta({75, 150});
    auto* view = cat->AddComponent<SkeletonGraphic>();
    view->SetSkeletonData(data);
    // Each cat starts 0.013 s after the one before, so they do not all share one pose. The last
    // starts at 3.887 s, past the one-second duration, which works because the track loops. "idle"
    // must match the animation name in MakeCat.
    view->GetAnimationState()->SetAnimation(0, "idle", true)->SetTrackTime(static_cast<float>(i) * 0.013f);
  }
  UIRenderer ui;
  DrawList list;
  for (auto _ : state) {
    // The clock moves by exactly 1/60 s per iteration, so the animation runs through the same
    // poses on a slow machine as on a fast one.
    clock.Advance(1.0 / 60.0);
    Time::BeginFrame();
    World::Get().Tick();
    ui.Build(World::Get(), &list);
    screen.renderer->BeginFrame(Color(1, 0.96f, 0.91f));
    screen.renderer->Submit(list);
    screen.Finish();
    screen.renderer->Present();
  }
  state.counters["draw_calls"] = static_cast<double>(list.GetCommands().size());
  // Four vertices make a quad, so 300 cats with eight attachments give 2,400 when each attachment
  // is drawn as one quad. A lower figure means that some were not drawn.
  state.counters["quads"] = static_cast<double>(list.GetVertices().size() / 4);
  World::Get().Reset();
  // Time must not keep the address of the local clock after the function returns.
  Time::SetClock(nullptr);
}
BENCHMARK(BM_Frame300Skeletons)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
