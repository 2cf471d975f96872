#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/core/CombatCatData.h"
#include "puzzle/core/CombatData.h"
#include "puzzle/core/CombatLevelDifficulty.h"
#include "puzzle/core/CombatLevelValidator.h"

namespace meowt {

// A closed range a measure must fall in.
struct PlanRange {
  double lo = 0;
  double hi = 1e9;

  // Whether `v` lies in the range.
  bool Holds(double v) const { return v >= lo && v <= hi; }
  // How far `v` lies outside the range (0 inside).
  double Miss(double v) const { return v < lo ? lo - v : v > hi ? v - hi : 0.0; }
};

// The difficulty a level is built to: every measure of CombatDifficulty within its range.
// Win rates are in percent of the simulated games.
struct LevelTargets {
  PlanRange freeShare{0, 1};
  PlanRange peelDepth;
  PlanRange slides;
  PlanRange wrong;    // wrong slides summed over the stuck points
  PlanRange movable;  // movable cats at each stuck point
  PlanRange careful{0, 100};
  PlanRange random{0, 100};
};

// One level of the plan: hand-made cats, or the generator's settings and its targets.
struct LevelPlan {
  int level = 0;
  std::string arc;  // teach, ramp, peak or breather: its place in the curve
  int cats = 0;
  int chainBias = 4;
  int wildness = 20;
  LevelTargets targets;
  std::vector<CombatCatData> handmade;
  std::vector<CombatGuideTag> guideTags;  // the tutorial's names for handmade cats
};

// The whole plan: seeds, the rules every level keeps, the simulated games and the levels.
struct LevelPlanFile {
  uint64_t seed = 0;
  uint64_t playSeed = 0;  // seeds the simulated players (with the level number)
  int runs = 100;         // simulated games per player and level
  CombatLevelRules rules;
  std::vector<LevelPlan> levels;

  // The level's plan, or none.
  const LevelPlan* Find(int level) const;
};

// Reads a plan; none (with a line on stderr) when it cannot be read or is malformed.
std::optional<LevelPlanFile> ReadLevelPlan(const std::string& path);
// The measure settings a level is generated and checked with.
CombatLevelDifficulty::Options MeasureOptions(const LevelPlanFile& plan, int level);
// One line per measure outside its target, empty when the level meets its plan.
std::vector<std::string> TargetMisses(const CombatDifficulty& d, const LevelTargets& t);
// The sum of how far the measures lie outside their targets (0 when all are met); the
// simulated win rates count only when `withGames`.
double TargetDistance(const CombatDifficulty& d, const LevelTargets& t, bool withGames);

}  // namespace meowt
