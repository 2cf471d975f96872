// The world's frame walk over a screen of buttons, as the 210-cat board has: each button asks
// every frame whether it is interactable, which depends on the canvas groups above it. With
// nothing changed the answers come from each object's cache (changed:0); a group toggled every
// frame makes every button work its answer out again (changed:1).
#include <benchmark/benchmark.h>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {

void BM_TickWith210Buttons(benchmark::State& state) {
  const bool changed = state.range(0) != 0;
  engine::Log::SetStderrEnabled(false);
  engine::World::Get().Reset();
  engine::ManualClock clock;
  engine::Time::SetClock(&clock);
  // A panel with a group, eight plain levels below it, then a board with its own group.
  engine::GameObject* panel = engine::GameObject::Create("Panel");
  engine::CanvasGroup* group = panel->AddComponent<engine::CanvasGroup>();
  engine::GameObject* parent = panel;
  for (int i = 0; i < 8; ++i) parent = engine::GameObject::Create("Level", parent);
  engine::GameObject* board = engine::GameObject::Create("Board", parent);
  board->AddComponent<engine::CanvasGroup>();
  for (int i = 0; i < 210; ++i) {
    engine::GameObject* cat = engine::GameObject::Create("Cat", board);
    engine::GameObject* button = engine::GameObject::Create("Button", cat);
    button->AddComponent<engine::Image>();
    button->AddComponent<engine::Button>();
  }
  bool on = true;
  auto frame = [&] {
    if (changed) group->SetInteractable(on = !on);
    clock.Advance(1.0 / 120.0);
    engine::Time::BeginFrame();
    engine::World::Get().Tick();
  };
  for (int i = 0; i < 3; ++i) frame();
  for (auto _ : state) frame();
  state.counters["update_walk"] = static_cast<double>(engine::World::Get().GetUpdateWalkCount());
  state.counters["late_walk"] = static_cast<double>(engine::World::Get().GetLateUpdateWalkCount());
  engine::World::Get().Reset();
  engine::Time::SetClock(nullptr);
}
BENCHMARK(BM_TickWith210Buttons)->ArgName("changed")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
