// Dead-end check over all cats, the rule as written against the cell index, on dense boards
// (about 80% of the cells covered); the upkeep of the dead-end state as cats leave; and the
// solver on the largest shipped level.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/Level70Fixture.h"
#include "engine/core/Application.h"
#include "puzzle/core/CombatBoardIndex.h"
#include "puzzle/core/CombatBoardRule.h"
#include "puzzle/core/CombatBoardState.h"
#include "puzzle/core/CombatDataGroup.h"
#include "puzzle/core/CombatLayoutGenerator.h"
#include "puzzle/core/CombatLog.h"
#include "puzzle/core/CombatSolver.h"
#include "puzzle/core/CombatTool.h"

namespace {

using namespace meowt;

// A dense board of exactly `count` 1 x 2 cats facing along their length, about 80% of the cells
// of a square area covered (cut from a near-perfect tiling of a slightly larger square).
std::vector<CombatCatData> DenseBoard(int count, uint64_t seed) {
  CombatRandom random(seed);
  const int side = static_cast<int>(std::ceil(std::sqrt(2.0 * count / 0.8)));
  const int lo = -side / 2;
  std::vector<RectInt> tiling = CombatLayoutGenerator::MakeTiling(random, lo, lo + side - 1);
  std::vector<CombatCatData> cats;
  for (const RectInt& r : tiling) {
    if (static_cast<int>(cats.size()) == count) break;
    const bool vertical = r.height > r.width;
    cats.push_back({FixRectInt(r), (vertical ? 0 : 1) + (random.Chance(1, 2) ? 2 : 0)});
  }
  return cats;
}

template <class Board>
Board MakeBoard(const std::vector<CombatCatData>& cats) {
  Board board;
  for (const CombatCatData& c : cats) board.AddCat(c.m_Bounds.ToRectInt(), c.m_Dir);
  return board;
}

void BM_DeadEndRule(benchmark::State& state) {
  const auto board = MakeBoard<CombatBoardRule>(DenseBoard(static_cast<int>(state.range(0)), 1));
  for (auto _ : state) benchmark::DoNotOptimize(board.IsDeadEnd());
}
BENCHMARK(BM_DeadEndRule)->Arg(50)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_DeadEndIndex(benchmark::State& state) {
  auto board = MakeBoard<CombatBoardIndex>(DenseBoard(static_cast<int>(state.range(0)), 1));
  for (auto _ : state) {
    board.RefreshAllBlockStates();
    benchmark::DoNotOptimize(board.IsDeadEnd());
  }
}
BENCHMARK(BM_DeadEndIndex)->Arg(50)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Removing every cat one by one in a random order, with the dead-end verdict read after each
// removal; the counter is the time per removal.
void BM_DeadEndUpkeepPerRemoval(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const auto full = MakeBoard<CombatBoardIndex>(DenseBoard(count, 2));
  std::vector<int> order(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) order[static_cast<size_t>(i)] = i;
  CombatRandom random(3);
  for (size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[static_cast<size_t>(random.Range(0, static_cast<int>(i)))]);
  for (auto _ : state) {
    state.PauseTiming();
    CombatBoardIndex board = full;
    state.ResumeTiming();
    for (int id : order) {
      board.RemoveCat(id);
      benchmark::DoNotOptimize(board.IsDeadEnd());
    }
  }
  state.counters["per_removal"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DeadEndUpkeepPerRemoval)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// A level of `count` cats, all on one rectangle or spread out on a grid of their own.
CombatData LargeLevel(int count, bool stacked) {
  CombatData level;
  level.m_GameID = 1;
  for (int i = 0; i < count; ++i) {
    const int x = stacked ? 0 : (i % 100) * 3, y = stacked ? 0 : (i / 100) * 3;
    level.m_GameCatDataLists.push_back({FixRectInt(x, y, 1, 2), i % 2 == 0 ? 0 : 2});
  }
  return level;
}

// Reading a level onto the board as a level start does: overlapping cats are refused, a
// level past the cat limit is refused whole.
void BM_LevelReadStacked(benchmark::State& state) {
  const CombatData level = LargeLevel(static_cast<int>(state.range(0)), true);
  CombatLog::SetSink([](CombatLogLevel, std::string_view) {});
  for (auto _ : state) {
    CombatBoardState board;
    benchmark::DoNotOptimize(board.AddLevelCats(level));
  }
  CombatLog::SetSink(nullptr);
}
BENCHMARK(BM_LevelReadStacked)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_LevelReadSpread(benchmark::State& state) {
  const CombatData level = LargeLevel(static_cast<int>(state.range(0)), false);
  CombatLog::SetSink([](CombatLogLevel, std::string_view) {});
  for (auto _ : state) {
    CombatBoardState board;
    benchmark::DoNotOptimize(board.AddLevelCats(level));
  }
  CombatLog::SetSink(nullptr);
}
BENCHMARK(BM_LevelReadSpread)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The index itself keeps stacked cats (the reference tests use them): building such a board
// costs the cats each addition touches, not their square.
void BM_IndexStackedBuild(benchmark::State& state) {
  const CombatData level = LargeLevel(static_cast<int>(state.range(0)), true);
  for (auto _ : state) benchmark::DoNotOptimize(MakeBoard<CombatBoardIndex>(level.m_GameCatDataLists).IsDeadEnd());
}
BENCHMARK(BM_IndexStackedBuild)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

std::optional<CombatData> LargestShippedLevel() {
  std::ifstream in(std::string(engine::Application::SourceRoot()) + "/assets/" + CombatTool::GetLevelGroupAddress(0), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::optional<CombatDataGroup> group = CombatDataGroup::Parse(text);
  if (!group) return std::nullopt;
  std::optional<CombatData> largest;
  for (const std::string& item : group->m_GameDataLists) {
    if (item.empty()) continue;
    std::optional<CombatData> level = CombatTool::Deserialize(item);
    if (level && (!largest || level->m_GameCatDataLists.size() > largest->m_GameCatDataLists.size())) largest = level;
  }
  return largest;
}

void BM_SolveLargestShippedLevel(benchmark::State& state) {
  const std::optional<CombatData> level = LargestShippedLevel();
  if (!level) {
    state.SkipWithError("the shipped level group cannot be read");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(CombatSolver::Solve(level->m_GameCatDataLists, {}).verdict);
  state.SetLabel("level " + std::to_string(level->m_GameID) + ", " + std::to_string(level->m_GameCatDataLists.size()) + " cats");
}
BENCHMARK(BM_SolveLargestShippedLevel)->Unit(benchmark::kMicrosecond);

void BM_SolveLevel70Fixture(benchmark::State& state) {
  const std::optional<CombatData> level = meowt::bench::LoadLevel70Fixture();
  if (!level) {
    state.SkipWithError("the level 70 fixture cannot be read");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(CombatSolver::Solve(level->m_GameCatDataLists, {}).verdict);
  state.SetLabel(std::to_string(level->m_GameCatDataLists.size()) + " cats");
}
BENCHMARK(BM_SolveLevel70Fixture)->Unit(benchmark::kMicrosecond);

}  // namespace
