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
// The search's result is recorded beside the plan in LevelSearch.json (per level the attempt and
// the moves its walk took), and a run rebuilds each level from it first: where the rebuilt
// layout still meets the level's targets no search is needed, so a regeneration is quick and a
// re-tuned level searches again on its own.
//
//   levelgen [--plan FILE] [--out FILE] [--check]
//
// --check rebuilds every level from the record without measuring (the level checker measures the
// shipped levels) and fails unless the result equals the output file byte for byte.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "BuildInfo.h"
#include "puzzle/core/CombatBoardFit.h"
#include "puzzle/core/CombatConst.h"
#include "puzzle/core/CombatDataGroup.h"
#include "puzzle/core/CombatLayoutGenerator.h"
#include "puzzle/core/CombatLevelDifficulty.h"
#include "puzzle/core/CombatLevelValidator.h"
#include "puzzle/core/CombatSolver.h"
#include "puzzle/core/CombatTool.h"

#include "LevelPlan.h"

namespace {

using namespace meowt;
using Plan = LevelPlanFile;

constexpr int kAttempts = 400;   // fresh layouts tried per level before giving up
constexpr int kClimbSteps = 30;  // steps per layout towards the structural targets
constexpr int kSample = 12;      // cat moves weighed at each step
constexpr int kGameSteps = 60;   // further moves tried while only the win rates miss
constexpr int kMaxBack = 3;      // farthest a cat is moved back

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
  if (shift.second == 0) {
    c.m_Dir = CombatTool::GetOppositeDirection(c.m_Dir);
    return cats;
  }
  constexpr int kDx[4] = {0, 1, 0, -1}, kDy[4] = {1, 0, -1, 0};
  c.m_Bounds.x -= kDx[c.m_Dir] * shift.second;
  c.m_Bounds.y -= kDy[c.m_Dir] * shift.second;
  return cats;
}

// The structural measures (no simulated games) of a layout; the opening traps only where the
// targets can ask for them (a random tapper that must lose on a level without wrong slides).
CombatDifficulty Structure(const std::vector<CombatCatData>& cats, const LevelTargets& targets) {
  CombatBoardState board;
  if (!CombatSolver::BuildBoard(cats, board)) return {};
  CombatLevelDifficulty::Options options;
  const CombatSolveResult solve = CombatSolver::Solve(board, options.solve);
  CombatDifficulty d = CombatLevelDifficulty::MeasureStructure(board, solve, options.wrongBudget, false);
  if (d.solved && targets.random.hi < 100 && d.WrongChoices() == 0) {
    d = CombatLevelDifficulty::MeasureStructure(board, solve, options.wrongBudget, true);
  }
  return d;
}

// Up to `count` different cats moved back or turned about, each valid under the plan's rules, in random order.
// Whether the cat at `index` has another cat on a neighbouring cell (sides or corners): moves
// keep every cat on the board's body, so repeated moves cannot walk a cat out on its own and
// shrink the board's scale.
bool TouchesAnother(const std::vector<CombatCatData>& cats, int index) {
  const RectInt r = cats[static_cast<size_t>(index)].m_Bounds.ToRectInt();
  const RectInt around{r.x - 1, r.y - 1, r.width + 2, r.height + 2};
  for (size_t i = 0; i < cats.size(); ++i) {
    if (static_cast<int>(i) != index && CombatTool::CheckRectIntersection(around, cats[i].m_Bounds.ToRectInt())) return true;
  }
  return false;
}

using Move = std::pair<int, int>;  // (list index, cells moved back; 0 turns the cat about)

struct MovedLayout {
  Move move;
  std::vector<CombatCatData> cats;
};

std::vector<MovedLayout> RandomMoves(CombatRandom& random, const std::vector<CombatCatData>& cats, const Plan& plan, int level, int count) {
  std::vector<std::pair<int, int>> shifts = BackShifts(cats, plan.rules, kMaxBack);
  // A shift of 0 stands for turning the cat about in place: its way out then runs through the
  // board, which builds the loops of blocking that only a slide can break.
  for (size_t i = 0; i < cats.size(); ++i) shifts.emplace_back(static_cast<int>(i), 0);
  for (size_t i = shifts.size(); i > 1; --i) std::swap(shifts[i - 1], shifts[static_cast<size_t>(random.Range(0, static_cast<int>(i)))]);
  std::vector<MovedLayout> moves;
  for (size_t i = 0; i < shifts.size() && static_cast<int>(moves.size()) < count; ++i) {
    std::vector<CombatCatData> moved = Shifted(cats, shifts[i]);
    if (!TouchesAnother(moved, shifts[i].first)) continue;
    if (CombatLevelValidator::Validate(CombatData{level, moved}, plan.rules).empty()) moves.push_back({shifts[i], std::move(moved)});
  }
  return moves;
}

// The closest miss of a level that met no target, for the failure message.
struct ClosestMiss {
  double distance = 1e18;
  std::vector<std::string> misses;
};

// One attempt at a level: a fresh layout from the attempt's own stream, walked towards the
// targets. The layout when it meets every target, else none (`closest` keeps the nearest miss).
std::vector<CombatCatData> BaseLayout(const Plan& plan, const LevelPlan& level, int attempt, CombatRandom& random) {
  CombatLayoutOptions options;
  options.catCount = level.cats;
  options.gridMin = plan.rules.gridMin;
  options.gridMax = plan.rules.gridMax;
  options.chainBias = level.chainBias;
  options.wildness = level.wildness;
  (void)attempt;
  return CombatLayoutGenerator::Generate(random, options).cats;
}

// A recorded search result: the attempt and the moves its walk took.
struct Found {
  int attempt = -1;
  std::vector<Move> path;
};

// The layout a recorded result describes, rebuilt without measuring; none when a move does
// not apply (a record written for another plan).
std::optional<std::vector<CombatCatData>> Replay(const Plan& plan, const LevelPlan& level, const Found& found) {
  CombatRandom random(LevelSeed(LevelSeed(plan.seed, level.level), found.attempt));
  std::vector<CombatCatData> cats = BaseLayout(plan, level, found.attempt, random);
  if (static_cast<int>(cats.size()) != level.cats) return std::nullopt;
  for (const Move& m : found.path) {
    if (m.first < 0 || m.first >= static_cast<int>(cats.size()) || m.second < 0 || m.second > kMaxBack) return std::nullopt;
    cats = Shifted(std::move(cats), m);
    if (!TouchesAnother(cats, m.first)) return std::nullopt;
  }
  if (!CombatLevelValidator::Validate(CombatData{level.level, cats}, plan.rules).empty()) return std::nullopt;
  return cats;
}

std::optional<std::vector<CombatCatData>> TryAttempt(const Plan& plan, const LevelPlan& level, int attempt, std::vector<Move>& path,
                                                     ClosestMiss& closest) {
  CombatRandom random(LevelSeed(LevelSeed(plan.seed, level.level), attempt));
  const LevelTargets& targets = level.targets;
  path.clear();
  std::vector<CombatCatData> cats = BaseLayout(plan, level, attempt, random);
  if (static_cast<int>(cats.size()) != level.cats) return std::nullopt;
  if (!CombatLevelValidator::Validate(CombatData{level.level, cats}, plan.rules).empty()) return std::nullopt;
  double distance = TargetDistance(Structure(cats, targets), targets, false);
  // Steepest descent over a sample of moves; a move that keeps the distance is taken too, so
  // the walk crosses plateaus.
  for (int step = 0; step < kClimbSteps && distance > 0; ++step) {
    std::vector<MovedLayout> moves = RandomMoves(random, cats, plan, level.level, kSample);
    if (moves.empty()) break;
    double best = 1e18;
    size_t bestAt = 0;
    for (size_t i = 0; i < moves.size() && best > 0; ++i) {
      const double d = TargetDistance(Structure(moves[i].cats, targets), targets, false);
      if (d < best) best = d, bestAt = i;
    }
    if (best <= distance) {
      cats = std::move(moves[bestAt].cats), distance = best;
      path.push_back(moves[bestAt].move);
    }
  }
  if (distance > 0) {
    if (distance < closest.distance) closest = {distance, TargetMisses(Structure(cats, targets), targets)};
    return std::nullopt;
  }
  const CombatLevelDifficulty::Options games = MeasureOptions(plan, level.level);
  CombatDifficulty full = CombatLevelDifficulty::Measure(cats, games);
  distance = TargetDistance(full, targets, true);
  for (int step = 0; step < kGameSteps && distance > 0; ++step) {
    std::vector<MovedLayout> moves = RandomMoves(random, cats, plan, level.level, 1);
    if (moves.empty()) break;
    if (TargetDistance(Structure(moves[0].cats, targets), targets, false) > 0) continue;
    CombatDifficulty m = CombatLevelDifficulty::Measure(moves[0].cats, games);
    const double d = TargetDistance(m, targets, true);
    if (d <= distance) {
      cats = std::move(moves[0].cats), distance = d, full = m;
      path.push_back(moves[0].move);
    }
  }
  if (TargetMisses(full, targets).empty()) return cats;
  if (distance < closest.distance) closest = {distance, TargetMisses(full, targets)};
  return std::nullopt;
}

// The level: the recorded result rebuilt when it still meets the targets (or, in `trust`, at
// once: the level checker measures the result), else the first attempt of a new search that
// meets them; `found` is updated to the result used.
std::optional<std::vector<CombatCatData>> GenerateLevel(const Plan& plan, const LevelPlan& level, bool trust, Found& found,
                                                        ClosestMiss& closest) {
  if (found.attempt >= 0) {
    std::optional<std::vector<CombatCatData>> cats = Replay(plan, level, found);
    if (cats && (trust || TargetMisses(CombatLevelDifficulty::Measure(*cats, MeasureOptions(plan, level.level)), level.targets).empty())) {
      return cats;
    }
  }
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::vector<Move> path;
    if (auto cats = TryAttempt(plan, level, attempt, path, closest)) {
      found = {attempt, std::move(path)};
      return cats;
    }
  }
  found = {};
  return std::nullopt;
}

// The recorded results, by level; empty when the file is missing or unreadable.
std::map<int, Found> ReadSearch(const std::string& path) {
  std::map<int, Found> results;
  const std::optional<std::string> text = ReadFile(path);
  if (!text) return results;
  try {
    const nlohmann::json root = nlohmann::json::parse(*text);
    for (const auto& [key, value] : root.at("levels").items()) {
      Found f;
      f.attempt = value.at("attempt").get<int>();
      for (const nlohmann::json& m : value.at("moves")) f.path.emplace_back(m.at(0).get<int>(), m.at(1).get<int>());
      results[std::stoi(key)] = std::move(f);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "levelgen: ignoring %s: %s\n", path.c_str(), e.what());
    results.clear();
  }
  return results;
}

std::string SearchText(const std::map<int, Found>& results) {
  std::string text =
      "{\n  \"comment\": \"written by levelgen: per level the attempt whose layout met the targets and the moves its search took ([cat, "
      "cells back], 0 turns the cat about); rebuilt first on the next run\",\n  \"levels\": {";
  bool first = true;
  for (const auto& [level, f] : results) {
    text +=
        (first ? "\n    \"" : ",\n    \"") + std::to_string(level) + "\": {\"attempt\": " + std::to_string(f.attempt) + ", \"moves\": [";
    for (size_t i = 0; i < f.path.size(); ++i) {
      text += (i ? ", [" : "[") + std::to_string(f.path[i].first) + ", " + std::to_string(f.path[i].second) + "]";
    }
    text += "]}";
    first = false;
  }
  return text + "\n  }\n}\n";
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

  const std::string searchPath = planPath.substr(0, planPath.rfind('/') + 1) + "LevelSearch.json";
  const std::map<int, Found> recorded = ReadSearch(searchPath);
  std::map<int, Found> search;
  const auto begun = std::chrono::steady_clock::now();
  CombatDataGroup group;
  group.m_GameDataLists.assign(CombatConst::LevelSplitNum, "");
  for (const LevelPlan& level : plan->levels) {
    const auto started = std::chrono::steady_clock::now();
    ClosestMiss closest;
    const auto recordedAt = recorded.find(level.level);
    Found found = recordedAt != recorded.end() ? recordedAt->second : Found{};
    std::optional<std::vector<CombatCatData>> cats =
        level.handmade.empty() ? GenerateLevel(*plan, level, check, found, closest) : std::optional(level.handmade);
    if (found.attempt >= 0) search[level.level] = found;
    if (!cats) {
      std::fprintf(stderr, "levelgen: level %d: no layout met its plan; the closest:\n", level.level);
      for (const std::string& miss : closest.misses) std::fprintf(stderr, "  %s\n", miss.c_str());
      return 1;
    }
    group.m_GameDataLists[static_cast<size_t>(level.level - 1)] = CombatTool::Serialize(CombatData{level.level, *cats, level.guideTags});
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    std::printf("level %2d: %-8s %3zu cats (%.0f ms)\n", level.level, level.arc.c_str(), cats->size(), ms);
  }
  const double totalMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begun).count();
  std::printf("levelgen: %zu levels in %.0f ms\n", plan->levels.size(), totalMs);
  const std::string text = group.ToText();
  if (check) {
    if (SearchText(search) != SearchText(recorded))
      std::fprintf(stderr, "levelgen: %s is out of date (run levelgen)\n", searchPath.c_str());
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
  if (SearchText(search) != SearchText(recorded)) {
    std::ofstream record(searchPath, std::ios::binary | std::ios::trunc);
    record << SearchText(search);
    if (!record.flush()) {
      std::fprintf(stderr, "levelgen: cannot write %s\n", searchPath.c_str());
      return 1;
    }
    std::printf("levelgen: wrote %s\n", searchPath.c_str());
  }
  return 0;
}
