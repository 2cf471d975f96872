// Checks a level group: every level must be valid (1 x 2 cats, directions 0 to 3, inside the
// editor's grid, no shared cells, a tappable board scale) and clearable by taps alone, which the
// solver proves by playing it to the end. Each level is measured (free cats, peel depth, stuck
// points with their wrong and right slides, the solver's slides, the win rates of a random and
// a careful simulated player) and, when the plan has targets for it, must meet them. Prints one
// line per level, or JSON lines with --json. Without --group it checks the shipped group, which
// must also hold every main level and a first level that fits the tutorial, against the
// committed plan; --plan names another plan, --no-plan measures without targets.
//
//   levelcheck [--group FILE] [--plan FILE | --no-plan] [--json]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LevelPlan.h"

#include "BuildInfo.h"
#include "puzzle/core/CombatBoardFit.h"
#include "puzzle/core/CombatConst.h"
#include "puzzle/core/CombatDataGroup.h"
#include "puzzle/core/CombatLevelAnalyzer.h"
#include "puzzle/core/CombatLevelDifficulty.h"
#include "puzzle/core/CombatLevelValidator.h"
#include "puzzle/core/CombatLog.h"
#include "puzzle/core/CombatTool.h"

namespace {

using namespace meowt;

constexpr int64_t kTrapBudget = 400;  // solver nodes per trap test, as the generator uses

// The tutorial's three guide blocks and the cats it points at on level 1.
const RectInt kGuideBlocks[] = {{2, -1, 1, 2}, {2, 1, 1, 2}, {-2, -1, 2, 1}};
const RectInt kGuideCats[] = {{-1, 0, 1, 2}, {0, 2, 2, 1}};

std::vector<std::string> TutorialFaults(const CombatData& level) {
  std::vector<std::string> faults;
  for (const CombatCatData& cat : level.m_GameCatDataLists) {
    for (const RectInt& block : kGuideBlocks) {
      if (CombatTool::CheckRectIntersection(cat.m_Bounds.ToRectInt(), block)) faults.push_back("a cat lies under a guide block");
    }
  }
  for (const RectInt& want : kGuideCats) {
    bool found = false;
    for (const CombatCatData& cat : level.m_GameCatDataLists) found = found || cat.m_Bounds.ToRectInt() == want;
    if (!found) faults.push_back("no cat at a rectangle the tutorial points at");
  }
  return faults;
}

struct Row {
  int level = 0;
  bool valid = false;
  bool solvable = false;
  std::vector<std::string> faults;
  CombatLevelReport report;
  CombatDifficulty difficulty;
  const LevelPlan* plan = nullptr;
  double scale = 0;
  double solverMs = 0;
};

}  // namespace

int main(int argc, char** argv) {
  std::string path = std::string(MEOWT_SOURCE_DIR) + "/assets/" + CombatTool::GetLevelGroupAddress(0);
  std::string planPath = std::string(MEOWT_SOURCE_DIR) + "/tools/levelgen/LevelPlan.json";
  bool shipped = true, json = false, usePlan = true;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--group" && i + 1 < argc) {
      path = argv[++i];
      shipped = false;
    } else if (arg == "--plan" && i + 1 < argc) {
      planPath = argv[++i];
    } else if (arg == "--no-plan") {
      usePlan = false;
    } else if (arg == "--json") {
      json = true;
    } else {
      std::fprintf(stderr, "usage: levelcheck [--group FILE] [--plan FILE | --no-plan] [--json]\n");
      return 2;
    }
  }
  std::optional<LevelPlanFile> plan;
  if (usePlan) {
    plan = ReadLevelPlan(planPath);
    if (!plan) return 1;
  }
  // Without a plan the games still run, with the committed plan's defaults.
  const LevelPlanFile defaults;
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::optional<CombatDataGroup> group = in ? CombatDataGroup::Parse(text) : std::nullopt;
  if (!group) {
    std::fprintf(stderr, "levelcheck: cannot read the level group %s\n", path.c_str());
    return 1;
  }

  // The group's number comes from its file name when it has the shipped form, else 0.
  int groupNumber = 0;
  const std::string stem = "CombatLevelDataGroup_";
  if (auto at = path.rfind(stem); at != std::string::npos) groupNumber = std::atoi(path.c_str() + at + stem.size());

  std::vector<Row> rows;
  bool failed = false;
  for (size_t i = 0; i < group->m_GameDataLists.size(); ++i) {
    const int id = groupNumber * CombatConst::LevelSplitNum + static_cast<int>(i) + 1;
    if (group->m_GameDataLists[i].empty()) {
      if (shipped && id <= CombatConst::MaxLevelCount) {
        std::fprintf(stderr, "levelcheck: main level %d is missing\n", id);
        failed = true;
      }
      continue;
    }
    Row row;
    row.level = id;
    const std::optional<CombatData> level = CombatTool::Deserialize(group->m_GameDataLists[i]);
    if (!level) {
      row.faults.push_back("level text cannot be read");
    } else {
      row.faults = CombatLevelValidator::Validate(*level, plan ? plan->rules : CombatLevelRules{});
      if (level->m_GameID != id) row.faults.push_back("m_GameID " + std::to_string(level->m_GameID) + " is not " + std::to_string(id));
      if (id == 1) {
        for (const std::string& f : TutorialFaults(*level)) row.faults.push_back(f);
      }
      row.scale = CombatBoardFit::CalculateLevelScale(level->m_GameCatDataLists);
      row.report.cats = static_cast<int>(level->m_GameCatDataLists.size());
      row.valid = row.faults.empty();
      if (row.valid) {
        CombatSolver::Options options;
        const auto started = std::chrono::steady_clock::now();
        row.report = CombatLevelAnalyzer::Analyze(level->m_GameCatDataLists, options, false);
        row.solverMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        CombatBoardState board;
        CombatSolver::BuildBoard(level->m_GameCatDataLists, board);
        CombatSolver::Options trapOptions;
        trapOptions.maxNodes = kTrapBudget;
        row.solvable = row.report.solve.verdict == CombatSolveResult::Verdict::Solved;
        // On a board that cannot be cleared every tap would count as a trap; only count them
        // where there is something to lose.
        if (row.solvable) row.report.trapTaps = CombatLevelAnalyzer::CountTrapTaps(board, trapOptions);
        if (!row.solvable) row.faults.push_back("the solver finds no way to clear it");
        row.plan = plan ? plan->Find(id) : nullptr;
        row.difficulty = CombatLevelDifficulty::Measure(level->m_GameCatDataLists, MeasureOptions(plan ? *plan : defaults, id));
        if (row.plan != nullptr) {
          for (const std::string& miss : TargetMisses(row.difficulty, row.plan->targets)) row.faults.push_back("target missed: " + miss);
        } else if (plan && shipped) {
          row.faults.push_back("the plan has no targets for it");
        }
      }
    }
    failed = failed || !row.faults.empty();
    rows.push_back(std::move(row));
  }

  if (json) {
    for (const Row& r : rows) {
      nlohmann::ordered_json line;
      line["level"] = r.level;
      line["valid"] = r.valid;
      line["solvable"] = r.solvable;
      line["solution"] = r.report.solve.taps;
      line["cats"] = r.report.cats;
      line["freeAtStart"] = r.report.freeAtStart;
      line["longestChain"] = r.report.longestChain;
      line["trapTaps"] = r.report.trapTaps;
      line["needsSlide"] = r.report.needsSlide;
      line["solutionLength"] = r.report.solve.taps.size();
      line["scale"] = r.scale;
      line["solverMs"] = r.solverMs;
      const CombatDifficulty& d = r.difficulty;
      line["freeShare"] = d.FreeShare();
      line["peelDepth"] = d.peelDepth;
      line["stuckPoints"] = d.stuck.size();
      nlohmann::ordered_json stuck = nlohmann::ordered_json::array();
      for (const CombatStuckPoint& s : d.stuck)
        stuck.push_back({{"movable", s.movable}, {"wrong", s.wrong}, {"right", s.movable - s.wrong}});
      line["stuck"] = stuck;
      line["wrongChoices"] = d.WrongChoices();
      line["rightChoices"] = d.RightChoices();
      line["slides"] = d.slides;
      line["openingTraps"] = d.openingTraps;
      line["runs"] = d.runs;
      line["randomWin"] = d.runs > 0 ? 100.0 * d.randomWins / d.runs : 0.0;
      line["carefulWin"] = d.runs > 0 ? 100.0 * d.carefulWins / d.runs : 0.0;
      if (r.plan != nullptr) {
        const LevelTargets& t = r.plan->targets;
        auto range = [](const PlanRange& pr) { return nlohmann::ordered_json::array({pr.lo, pr.hi}); };
        line["arc"] = r.plan->arc;
        line["targets"] = {{"freeShare", range(t.freeShare)}, {"peelDepth", range(t.peelDepth)}, {"slides", range(t.slides)},
                           {"wrong", range(t.wrong)},         {"movable", range(t.movable)},     {"careful", range(t.careful)},
                           {"random", range(t.random)}};
      }
      line["faults"] = r.faults;
      std::printf("%s\n", line.dump().c_str());
    }
  } else {
    std::printf(
        "level  arc       cats  free  chain  peel  stuck  wrong  right  slides  traps  random  careful  scale  solver-ms  result\n");
    for (const Row& r : rows) {
      const CombatDifficulty& d = r.difficulty;
      std::printf("%5d  %-8s  %4d  %4d  %5d  %4d  %5zu  %5d  %5d  %6d  %5d  %5.1f%%  %6.1f%%  %5.3f  %9.2f  %s\n", r.level,
                  r.plan != nullptr ? r.plan->arc.c_str() : "-", r.report.cats, r.report.freeAtStart, r.report.longestChain, d.peelDepth,
                  d.stuck.size(), d.WrongChoices(), d.RightChoices(), d.slides, r.report.trapTaps,
                  d.runs > 0 ? 100.0 * d.randomWins / d.runs : 0.0, d.runs > 0 ? 100.0 * d.carefulWins / d.runs : 0.0, r.scale, r.solverMs,
                  r.faults.empty() ? "ok" : r.faults.front().c_str());
      for (size_t f = 1; f < r.faults.size(); ++f) std::printf("       %s\n", r.faults[f].c_str());
    }
    std::printf("levelcheck: %zu levels, %s\n", rows.size(),
                failed ? "FAILED"
                : plan ? "all valid, solvable and on target"
                       : "all valid and solvable");
  }
  return failed ? 1 : 0;
}
