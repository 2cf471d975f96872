// Time of one saved-record write: the combat progress record through JsonUtil and
// PlayerPrefsUtil into the SQLite preference store on disk, as every change in the game does.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "framework/data/PlayerPrefsUtil.h"
#include "framework/json/JsonField.h"
#include "framework/json/JsonUtil.h"

namespace {

namespace fs = std::filesystem;

// Shaped like the game's combat progress record (seven 32-bit counters).
struct CombatRecord {
  std::int32_t m_GameLevel = 1;
  std::int32_t m_GameShowLevel = 1;
  std::int32_t m_LevelLoop = 1;
  std::int32_t m_ClearCount = 1;
  std::int32_t m_ShuffleCount = 1;
  std::int32_t m_GrabCount = 1;
  std::int32_t m_FlipCount = 1;
  MEOWT_RECORD(CombatRecord, MEOWT_FIELD(m_GameLevel), MEOWT_FIELD(m_GameShowLevel), MEOWT_FIELD(m_LevelLoop), MEOWT_FIELD(m_ClearCount),
               MEOWT_FIELD(m_ShuffleCount), MEOWT_FIELD(m_GrabCount), MEOWT_FIELD(m_FlipCount));
};

double Percentile(std::vector<double>& samples, double fraction) {
  if (samples.empty()) return 0;
  const auto at = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at), samples.end());
  return samples[at];
}

// Argument 0: the default durability (a commit survives a killed process);
// argument 1: every commit flushed to the device (survives power loss).
void BM_RecordWriteToDisk(benchmark::State& state) {
  std::string pattern = (fs::temp_directory_path() / "meowt-bench-XXXXXX").string();
  const fs::path dir = mkdtemp(pattern.data());
  engine::SqlitePrefsStore::Options options;
  options.syncEveryWrite = state.range(0) != 0;
  auto previous = engine::PlayerPrefs::SetStore(engine::SqlitePrefsStore::Open((dir / "prefs.sqlite3").string(), options));

  CombatRecord record;
  std::vector<double> micros;
  micros.reserve(1 << 16);
  for (auto _ : state) {
    ++record.m_GameLevel;
    record.m_GameShowLevel = record.m_GameLevel;
    const auto start = std::chrono::steady_clock::now();
    const bool ok = Framework::PlayerPrefsUtil::Set("GameCombatData", record);
    const auto stop = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(ok);
    const double seconds = std::chrono::duration<double>(stop - start).count();
    state.SetIterationTime(seconds);
    micros.push_back(seconds * 1e6);
  }

  engine::PlayerPrefs::SetStore(previous);
  std::error_code ec;
  fs::remove_all(dir, ec);
  state.counters["p50_us"] = Percentile(micros, 0.50);
  state.counters["p99_us"] = Percentile(micros, 0.99);
  state.counters["max_us"] = micros.empty() ? 0 : *std::max_element(micros.begin(), micros.end());
}
BENCHMARK(BM_RecordWriteToDisk)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The JSON part alone, for comparison.
void BM_RecordToJson(benchmark::State& state) {
  CombatRecord record;
  for (auto _ : state) {
    ++record.m_GameLevel;
    benchmark::DoNotOptimize(Framework::JsonUtil::SerializeObjToJson(record));
  }
}
BENCHMARK(BM_RecordToJson);

// Reading the record back from its text, for comparison.
void BM_RecordFromJson(benchmark::State& state) {
  const std::string text = Framework::JsonUtil::SerializeObjToJson(CombatRecord{});
  for (auto _ : state) benchmark::DoNotOptimize(Framework::JsonUtil::DeserializeJsonToObj<CombatRecord>(text));
}
BENCHMARK(BM_RecordFromJson);

}  // namespace
