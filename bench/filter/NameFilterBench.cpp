// Time to screen one player name: a 20-character name (Chinese and Latin mixed, no blocked
// word, so the whole text is walked) against the shipped word lists, as the name editor does
// on every save.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "framework/filter/UserNameManager.h"

namespace {

double Percentile(std::vector<double>& samples, double fraction) {
  if (samples.empty()) return 0;
  const auto at = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at), samples.end());
  return samples[at];
}

// Argument 0: an innocent name; argument 1: one with two blocked words to mask.
void BM_FilterTwentyCharacterName(benchmark::State& state) {
  engine::Application::SetContentRoot(engine::Application::SourceRoot());
  Framework::UserNameManager::Instance().Init();
  const Framework::UserNameManager& names = Framework::UserNameManager::Instance();
  // 20 characters each (UTF-8 bytes differ).
  const std::string name = state.range(0) == 0 ? "喵喵大王Cassandra的猫咪小窝ab" : "傻逼喵喵Cassandra的猫咪fuck";
  std::vector<double> nanos;
  nanos.reserve(1 << 20);
  std::size_t masked = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::string out = names.OnFilterUserName(name);
    const auto stop = std::chrono::steady_clock::now();
    masked += static_cast<std::size_t>(std::count(out.begin(), out.end(), '*'));
    benchmark::DoNotOptimize(out);
    const double seconds = std::chrono::duration<double>(stop - start).count();
    state.SetIterationTime(seconds);
    if (nanos.size() < nanos.capacity()) nanos.push_back(seconds * 1e9);
  }
  state.counters["p50_ns"] = Percentile(nanos, 0.50);
  state.counters["p99_ns"] = Percentile(nanos, 0.99);
  state.counters["masked"] = static_cast<double>(masked) / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
}
BENCHMARK(BM_FilterTwentyCharacterName)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kNanosecond);

}  // namespace
