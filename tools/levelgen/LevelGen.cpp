// Generates the shipped level group from the committed plan (LevelPlan.json: seed, grid,
// and per level the cat count, chain bias and feature). Each level draws from its own stream,
// seeded by the plan's seed and the level number, so one level can be re-tuned without
// changing the others. Level 1 is laid out by hand in the plan.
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
#include "puzzle/core/CombatLevelAnalyzer.h"
#include "puzzle/core/CombatLevelValidator.h"
#include "puzzle/core/CombatTool.h"
#include "BuildInfo.h"

namespace {

using namespace meowt;

struct LevelPlan {
  int level = 0;
  int cats = 0;
  int chainBias = 4;
  bool slide = false;
  bool trap = false;
  std::vector<CombatCatData> handmade;
};

struct Plan {
  uint64_t seed = 0;
  CombatLevelRules rules;
  std::vector<LevelPlan> levels;
};

constexpr int kAttempts = 400;       // fresh layouts tried per level before giving up
constexpr int kShiftTries = 80;      // perturbations tried per layout
constexpr int64_t kTrapBudget = 400;  // solver nodes per trap test (the checker uses the same)

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<Plan> ReadPlan(const std::string& path) {
  const std::optional<std::string> text = ReadFile(path);
  if (!text) {
    std::fprintf(stderr, "levelgen: cannot read %s\n", path.c_str());
    return std::nullopt;
  }
  try {
    const nlohmann::json root = nlohmann::json::parse(*text);
    Plan plan;
    plan.seed = root.at("seed").get<uint64_t>();
    plan.rules.gridMin = root.at("gridMin").get<int>();
    plan.rules.gridMax = root.at("gridMax").get<int>();
    plan.rules.minScale = root.at("minScale").get<double>();
    for (const nlohmann::json& item : root.at("levels")) {
      LevelPlan level;
      level.level = item.at("level").get<int>();
      if (level.level < 1 || level.level > CombatConst::LevelSplitNum) throw std::runtime_error("level number out of group 0");
      const nlohmann::json& cats = item.at("cats");
      if (cats.is_array()) {
        for (const nlohmann::json& c : cats) {
          level.handmade.push_back({FixRectInt(c.at(0).get<int>(), c.at(1).get<int>(), c.at(2).get<int>(), c.at(3).get<int>()),
                                    c.at(4).get<int>()});
        }
      } else {
        level.cats = cats.get<int>();
        level.chainBias = item.at("chainBias").get<int>();
        const std::string feature = item.at("feature").get<std::string>();
        level.slide = feature.find("slide") != std::string::npos;
        level.trap = feature.find("trap") != std::string::npos;
      }
      plan.levels.push_back(std::move(level));
    }
    return plan;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "levelgen: bad plan %s: %s\n", path.c_str(), e.what());
    return std::nullopt;
  }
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

template <class Accept>
std::optional<std::vector<CombatCatData>> Perturb(CombatRandom& random, const std::vector<CombatCatData>& cats,
                                                  const CombatLevelRules& rules, int maxBack, Accept accept) {
  std::vector<std::pair<int, int>> shifts = BackShifts(cats, rules, maxBack);
  for (size_t i = shifts.size(); i > 1; --i) std::swap(shifts[i - 1], shifts[static_cast<size_t>(random.Range(0, static_cast<int>(i)))]);
  for (size_t i = 0; i < shifts.size() && i < static_cast<size_t>(kShiftTries); ++i) {
    std::vector<CombatCatData> moved = Shifted(cats, shifts[i]);
    if (!CombatLevelValidator::Validate(CombatData{1, moved}, rules).empty()) continue;
    if (accept(moved)) return moved;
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
  CombatSolver::Options solve;
  CombatSolver::Options trapSolve;
  trapSolve.maxNodes = kTrapBudget;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::vector<CombatCatData> cats = CombatLayoutGenerator::Generate(random, options).cats;
    if (static_cast<int>(cats.size()) != level.cats) continue;
    if (!CombatLevelValidator::Validate(CombatData{level.level, cats}, plan.rules).empty()) continue;
    if (level.slide) {
      auto slid = Perturb(random, cats, plan.rules, 2, [&](const std::vector<CombatCatData>& moved) {
        const CombatLevelReport r = CombatLevelAnalyzer::Analyze(moved, trapSolve, false);
        return r.needsSlide && r.solve.verdict == CombatSolveResult::Verdict::Solved;
      });
      if (!slid) continue;
      cats = std::move(*slid);
    }
    if (level.trap) {
      auto trapped = Perturb(random, cats, plan.rules, 3, [&](const std::vector<CombatCatData>& moved) {
        // Candidates that are hard to solve are skipped rather than searched to the end.
        const CombatLevelReport r = CombatLevelAnalyzer::Analyze(moved, trapSolve, false);
        if (r.solve.verdict != CombatSolveResult::Verdict::Solved || (level.slide && !r.needsSlide)) return false;
        CombatBoardState board;
        CombatSolver::BuildBoard(moved, board);
        return CombatLevelAnalyzer::CountTrapTaps(board, trapSolve) > 0;
      });
      if (!trapped) continue;
      cats = std::move(*trapped);
    }
    if (CombatSolver::Solve(cats, solve).verdict != CombatSolveResult::Verdict::Solved) continue;
    return cats;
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
  const std::optional<Plan> plan = ReadPlan(planPath);
  if (!plan) return 2;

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
    std::printf("level %2d: %3zu cats%s%s (%.0f ms)\n", level.level, cats->size(), level.slide ? ", needs a slide" : "",
                level.trap ? ", has a trap" : "", ms);
  }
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
