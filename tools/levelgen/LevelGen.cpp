// Generates the shipped level group from the committed plan (LevelPlan.json: seeds, grid, the
// simulated games, and per level the cat count, the chain bias and the difficulty targets).
// Each level draws from its own stream, seeded by the plan's seed and the level number, so one
// level can be re-tuned without changing the others. Level 1 is laid out by hand in the plan.
//
// A level is searched for, not drawn once: each attempt lays out a fresh tiling, then walks
// through cats moved back into empty cells (each move opens a gap that can stall the board or
// tempt a player into a wrong slide), keeping a move when it brings the measures no farther
// from their targets. A layout is kept only when every measure, the simulated players' win rates
// included, lies within its targets; one that adds slides, wrong choices or traps the plan did
// not ask for misses them.
//
//   levelgen [--plan FILE] [--out FILE] [--check]
//
// --check regenerates in memory and fails unless the result equals the output file byte for byte.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "puzzle/core/CombatBoardFit.h"
#include "puzzle/core/CombatConst.h"
#include "puzzle/core/CombatDataGroup.h"
#include "puzzle/core/CombatLayoutGenerator.h"
#include "puzzle/core/CombatLevelDifficulty.h"
#include "puzzle/core/CombatSolver.h"
#include "puzzle/core/CombatLevelValidator.h"
#include "puzzle/core/CombatTool.h"

#include "LevelPlan.h"

namespace {

using namespace meowt;
using Plan = LevelPlanFile;

constexpr int kAttempts = 60;      // fresh layouts tried per level before giving up
constexpr int kClimbSteps = 160;   // cat moves tried per layout towards the structural targets
constexpr int kGameSteps = 40;     // further moves tried while only the win rates miss
constexpr int kMaxBack = 3;        // farthest a cat is moved back

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint64_t LevelSeed(uint64_t seed, int level) {
  uint64_t z = seed + 0x9E3779B97F4A7C15ull * static_cast<uint64_t>(level);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Cats moved back (away from their facing) by 1 to `maxBack` cells into empty cells of the grid:
// each leaves a gap in front of the cat and may put it across another cat's way out.
std::vector<std::pair<int, int>> BackShifts(const std::vector<CombatCatData>& cats, const CombatLevelRules& rules, int maxBack) {
  std::set<std::pair<int, int>> taken;
  for (const CombatCatData& c : cats)
    for (int y = c.m_Bounds.y; y < c.m_Bounds.y + c.m_Bounds.height; ++y)
      for (int x = c.m_Bounds.x; x < c.m_Bounds.x + c.m_Bounds.width; ++x) taken.insert({x, y});
  constexpr int kDx[4] = {0, 1, 0, -1}, kDy[4] = {1, 0, -1, 0};
  std::vector<std::pair<int, int>> shifts;
  for (size_t i = 0; i < cats.size(); ++i) {
    const CombatCatData& c = cats[i];
    const auto [pos, area] = CombatTool::GetPositionAndArea(c.m_Bounds.ToRectInt(), c.m_Dir);
    for (int k = 1; k <= maxBack; ++k) {
      // The k-th cell behind the rear cell (for 1-wide cats the rear line is one cell).
      const int bx = pos.x - kDx[c.m_Dir] * k, by = pos.y - kDy[c.m_Dir] * k;
      if (bx < rules.gridMin || by < rules.gridMin || bx > rules.gridMax || by > rules.gridMax || taken.count({bx, by})) break;
      shifts.emplace_back(static_cast<int>(i), k);
    }
  }
  return shifts;
}

std::vector<CombatCatData> Shifted(std::vector<CombatCatData> cats, std::pair<int, int> shift) {
  CombatCatData& c = cats[static_cast<size_t>(shift.first)];
  constexpr int kDx[4] = {0, 1, 0, -1}, kDy[4] = {1, 0, -1, 0};
  c.m_Bounds.x -= kDx[c.m_Dir] * shift.second;
  c.m_Bounds.y -= kDy[c.m_Dir] * shift.second;
  return cats;
}

// The structural measures (no simulated games) of a layout.
CombatDifficulty Structure(const std::vector<CombatCatData>& cats) {
  CombatBoardState board;
  if (!CombatSolver::BuildBoard(cats, board)) return {};
  CombatLevelDifficulty::Options options;
  return CombatLevelDifficulty::MeasureStructure(board, CombatSolver::Solve(board, options.solve), options.wrongBudget);
}

// A random cat moved back, valid under the plan's rules; none when no move is possible.
std::optional<std::vector<CombatCatData>> RandomMove(CombatRandom& random, const std::vector<CombatCatData>& cats,
                                                     const Plan& plan, int level) {
  const std::vector<std::pair<int, int>> shifts = BackShifts(cats, plan.rules, kMaxBack);
  for (int tries = 0; tries < 8 && !shifts.empty(); ++tries) {
    std::vector<CombatCatData> moved = Shifted(cats, shifts[static_cast<size_t>(random.Range(0, static_cast<int>(shifts.size())))]);
    if (CombatLevelValidator::Validate(CombatData{level, moved}, plan.rules).empty()) return moved;
  }
  return std::nullopt;
}

std::optional<std::vector<CombatCatData>> GenerateLevel(const Plan& plan, const LevelPlan& level) {
  CombatRandom random(LevelSeed(plan.seed, level.level));
  CombatLayoutOptions options;
  options.catCount = level.cats;
  options.gridMin = plan.rules.gridMin;
  options.gridMax = plan.rules.gridMax;
  options.chainBias = level.chainBias;
  options.wildness = level.wildness;
  const LevelTargets& targets = level.targets;
  const CombatLevelDifficulty::Options games = MeasureOptions(plan, level.level);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::vector<CombatCatData> cats = CombatLayoutGenerator::Generate(random, options).cats;
    if (static_cast<int>(cats.size()) != level.cats) continue;
    if (!CombatLevelValidator::Validate(CombatData{level.level, cats}, plan.rules).empty()) continue;
    double distance = TargetDistance(Structure(cats), targets, false);
    for (int step = 0; step < kClimbSteps && distance > 0; ++step) {
      std::optional<std::vector<CombatCatData>> moved = RandomMove(random, cats, plan, level.level);
      if (!moved) break;
      const double d = TargetDistance(Structure(*moved), targets, false);
      if (d <= distance) cats = std::move(*moved), distance = d;
    }
    if (distance > 0) continue;
    CombatDifficulty full = CombatLevelDifficulty::Measure(cats, games);
    distance = TargetDistance(full, targets, true);
    for (int step = 0; step < kGameSteps && distance > 0; ++step) {
      std::optional<std::vector<CombatCatData>> moved = RandomMove(random, cats, plan, level.level);
      if (!moved) break;
      if (TargetDistance(Structure(*moved), targets, false) > 0) continue;
      CombatDifficulty m = CombatLevelDifficulty::Measure(*moved, games);
      const double d = TargetDistance(m, targets, true);
      if (d <= distance) cats = std::move(*moved), distance = d, full = m;
    }
    if (TargetMisses(full, targets).empty()) return cats;
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  std::string planPath = std::string(MEOWT_SOURCE_DIR) + "/tools/levelgen/LevelPlan.json";
  std::string outPath = std::string(MEOWT_SOURCE_DIR) + "/assets/" + CombatTool::GetLevelGroupAddress(0);
  bool check = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--plan" && i + 1 < argc) {
      planPath = argv[++i];
    } else if (arg == "--out" && i + 1 < argc) {
      outPath = argv[++i];
    } else if (arg == "--check") {
      check = true;
    } else {
      std::fprintf(stderr, "usage: levelgen [--plan FILE] [--out FILE] [--check]\n");
      return 2;
    }
  }
  const std::optional<Plan> plan = ReadLevelPlan(planPath);
  if (!plan) return 2;

  const auto begun = std::chrono::steady_clock::now();
  CombatDataGroup group;
  group.m_GameDataLists.assign(CombatConst::LevelSplitNum, "");
  for (const LevelPlan& level : plan->levels) {
    const auto started = std::chrono::steady_clock::now();
    std::optional<std::vector<CombatCatData>> cats =
        level.handmade.empty() ? GenerateLevel(*plan, level) : std::optional(level.handmade);
    if (!cats) {
      std::fprintf(stderr, "levelgen: level %d: no layout met its plan\n", level.level);
      return 1;
    }
    group.m_GameDataLists[static_cast<size_t>(level.level - 1)] = CombatTool::Serialize(CombatData{level.level, *cats});
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    std::printf("level %2d: %-8s %3zu cats (%.0f ms)\n", level.level, level.arc.c_str(), cats->size(), ms);
  }
  const double totalMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begun).count();
  std::printf("levelgen: %zu levels in %.0f ms\n", plan->levels.size(), totalMs);
  const std::string text = group.ToText();
  if (check) {
    const std::optional<std::string> shipped = ReadFile(outPath);
    if (!shipped || *shipped != text) {
      std::fprintf(stderr, "levelgen: %s differs from what the plan generates\n", outPath.c_str());
      return 1;
    }
    std::printf("levelgen: %s is reproduced byte for byte\n", outPath.c_str());
    return 0;
  }
  std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out.flush()) {
    std::fprintf(stderr, "levelgen: cannot write %s\n", outPath.c_str());
    return 1;
  }
  std::printf("levelgen: wrote %s\n", outPath.c_str());
  return 0;
}
