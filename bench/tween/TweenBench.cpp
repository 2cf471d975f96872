// One tween-manager step with 500 running tweens spread over 2000 UI objects, the load of a
// busy screen; and the cost of starting and killing tweens once the pool is warm.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using namespace engine;

constexpr int kObjects = 2000;
constexpr int kTweens = 500;
constexpr float kFrame = 1.0f / 60.0f;

// 20 panels of 100 objects each, every object with a canvas group.
std::vector<GameObject*> MakeScreen() {
  std::vector<GameObject*> objects;
  objects.reserve(kObjects);
  for (int p = 0; p < kObjects / 100; ++p) {
    GameObject* panel = GameObject::Create("panel");
    panel->GetRect().SetAnchoredPosition({static_cast<float>(p * 10), 0});
    for (int i = 0; i < 100; ++i) {
      GameObject* go = GameObject::Create("item", panel);
      go->GetRect().SetAnchoredPosition({static_cast<float>(i), static_cast<float>(p)});
      go->AddComponent<CanvasGroup>();
      objects.push_back(go);
    }
  }
  return objects;
}

// The mix the screens use: moves, pulses, fades, turns, paths, punches and small sequences,
// all looping so that the set stays at 500 running tweens.
void StartTweens(const std::vector<GameObject*>& objects) {
  for (int i = 0; i < kTweens; ++i) {
    GameObject* go = objects[static_cast<std::size_t>(i * 4 % kObjects)];
    switch (i % 8) {
      case 0: Tween::AnchorPosTo(go, {200, 300}, 0.8f).SetLoops(-1, LoopType::Yoyo); break;
      case 1: Tween::ScaleTo(go, 0.85f, 0.8f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo); break;
      case 2: Tween::FadeTo(go->GetComponent<CanvasGroup>(), 0, 0.4f).SetLoops(-1, LoopType::Yoyo); break;
      case 3: Tween::RotateBy(go, 180, 0.2f).SetLoops(-1, LoopType::Incremental); break;
      case 4: Tween::MoveTo(go, {-100, 50}, 1.3f).SetEase(Ease::InCubic).SetLoops(-1, LoopType::Yoyo); break;
      case 5:
        Tween::PathTo(go, {{0, 0}, {50, 300}, {100, 0}}, 0.8f, PathSpace::Local).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
        break;
      case 6: Tween::PunchScale(go, {0.2f, 0.2f, 0}, 0.2f, 10, 1).SetLoops(-1); break;
      default:
        Tween::Sequence()
            .Append(Tween::AnchorPosYTo(go, -470, 0.1f))
            .Insert(0.1f, Tween::AnchorPosYTo(go, -398, 0.1f))
            .Join(Tween::ScaleTo(go, 1.1f, 0.13f))
            .AppendInterval(0.2f)
            .SetLoops(-1);
        break;
    }
  }
}

void BM_TweenManagerTick(benchmark::State& state) {
  World::Get().Reset();
  TweenManager& manager = TweenManager::Get();
  manager.Clear();
  const std::vector<GameObject*> objects = MakeScreen();
  StartTweens(objects);
  for (int i = 0; i < 10; ++i) manager.Tick(kFrame, kFrame);  // start values read, storage warm
  for (auto _ : state) {
    manager.Tick(kFrame, kFrame);
    benchmark::ClobberMemory();
  }
  state.counters["tweens"] = static_cast<double>(manager.ActiveCount());
  state.counters["objects"] = static_cast<double>(objects.size());
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(manager.ActiveCount()));
  manager.Clear();
  World::Get().Reset();
}
BENCHMARK(BM_TweenManagerTick)->Unit(benchmark::kMicrosecond);

// Fifty short tweens started and killed per frame on a warm pool (a screen's taps).
void BM_TweenStartAndKill(benchmark::State& state) {
  World::Get().Reset();
  TweenManager& manager = TweenManager::Get();
  manager.Clear();
  const std::vector<GameObject*> objects = MakeScreen();
  for (auto _ : state) {
    for (int i = 0; i < 50; ++i) {
      GameObject* go = objects[static_cast<std::size_t>(i)];
      Tween::ScaleTo(go, 0.96f, 0.2f).OnComplete([go] { benchmark::DoNotOptimize(go); });
    }
    manager.Tick(kFrame, kFrame);
    manager.KillAll();
  }
  state.SetItemsProcessed(state.iterations() * 50);
  manager.Clear();
  World::Get().Reset();
}
BENCHMARK(BM_TweenStartAndKill)->Unit(benchmark::kMicrosecond);

}  // namespace
