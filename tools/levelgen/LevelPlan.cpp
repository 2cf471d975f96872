/*
 * Loads a JSON level plan, validates it, and compares measured levels with it. ReadLevelPlan
 * yields a whole plan or none: a bad entry throws, and the one catch turns that into a stderr line
 * and an empty result. MeasureOptions derives a level's simulation settings from the plan.
 * TargetMisses and TargetDistance then hold the measured CombatDifficulty against the level's
 * ranges, the first as readable lines, the second as a single number where lower is closer.
 */
#include "LevelPlan.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "puzzle/core/CombatConst.h"

namespace meowt {

namespace {

// An absent key keeps the fallback. A present one needs two numbers, as at() throws otherwise;
// equal bounds are accepted, so [3, 3] demands exactly 3.
PlanRange ReadRange(const nlohmann::json& targets, const char* key, PlanRange fallback) {
  if (!targets.contains(key)) return fallback;
  const nlohmann::json& r = targets.at(key);
  PlanRange range{r.at(0).get<double>(), r.at(1).get<double>()};
  if (range.lo > range.hi) throw std::runtime_error(std::string("target ") + key + " is empty");
  return range;
}

// The SplitMix64 mixing steps: neighbouring levels get unrelated seeds, while the same seed and
// level repeat the same value. The arithmetic relies on unsigned wraparound.
uint64_t Mix(uint64_t seed, int level) {
  uint64_t z = seed + 0x9E3779B97F4A7C15ull * static_cast<uint64_t>(level);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// %g keeps six significant digits and drops trailing zeros: 0.25 stays "0.25", and the open upper
// bound 1e9 prints as "1e+09".
std::string Figure(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

}  // namespace

// The result points into `levels`, so adding to that vector can invalidate it.
const LevelPlan* LevelPlanFile::Find(int level) const {
  for (const LevelPlan& l : levels) {
    if (l.level == level) return &l;
  }
  return nullptr;
}

std::optional<LevelPlanFile> ReadLevelPlan(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read the level plan %s\n", path.c_str());
    return std::nullopt;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  try {
    const nlohmann::json root = nlohmann::json::parse(text);
    LevelPlanFile plan;
    plan.seed = root.at("seed").get<uint64_t>();
    plan.playSeed = root.at("playSeed").get<uint64_t>();
    plan.runs = root.at("runs").get<int>();
    if (plan.runs < 1 || plan.runs > 10000) throw std::runtime_error("runs out of 1..10000");
    plan.rules.gridMin = root.at("gridMin").get<int>();
    plan.rules.gridMax = root.at("gridMax").get<int>();
    plan.rules.minScale = root.at("minScale").get<double>();
    for (const nlohmann::json& item : root.at("levels")) {
      LevelPlan level;
      level.level = item.at("level").get<int>();
      if (level.level < 1 || level.level > CombatConst::LevelSplitNum) throw std::runtime_error("level number out of group 0");
      // The current level is pushed only at the end of the loop body, so this search sees just the
      // earlier entries and cannot match itself.
      if (plan.Find(level.level) != nullptr) throw std::runtime_error("level " + std::to_string(level.level) + " planned twice");
      level.arc = item.at("arc").get<std::string>();
      const nlohmann::json& cats = item.at("cats");
      // The JSON type of "cats" picks the kind of level: an array lists handmade cats, a number is
      // the count for the generator. A handmade level leaves `cats` at 0.
      if (cats.is_array()) {
        for (const nlohmann::json& c : cats) {
          level.handmade.push_back(
              {FixRectInt(c.at(0).get<int>(), c.at(1).get<int>(), c.at(2).get<int>(), c.at(3).get<int>()), c.at(4).get<int>()});
        }
        if (const auto tags = item.find("guideTags"); tags != item.end()) {
          for (const nlohmann::json& t : *tags) {
            CombatGuideTag tag{t.at(0).get<std::string>(), t.at(1).get<int>()};
            // The cats are already read here, so their count bounds the index: with three cats, 0
            // to 2 pass.
            if (tag.m_Tag.empty() || tag.m_CatIndex < 0 || tag.m_CatIndex >= static_cast<int>(level.handmade.size()))
              throw std::runtime_error("guide tag out of the level's cats");
            level.guideTags.push_back(std::move(tag));
          }
        }
      } else {
        level.cats = cats.get<int>();
        if (level.cats < 1 || level.cats > CombatConst::MaxLevelCatCount) throw std::runtime_error("cat count out of range");
        level.chainBias = item.at("chainBias").get<int>();
        level.wildness = item.value("wildness", 20);
      }
      const nlohmann::json& t = item.at("targets");
      LevelTargets& targets = level.targets;
      // Each range is optional and falls back to its default in LevelTargets, but the "targets"
      // object itself must be present.
      targets.freeShare = ReadRange(t, "freeShare", targets.freeShare);
      targets.peelDepth = ReadRange(t, "peelDepth", targets.peelDepth);
      targets.slides = ReadRange(t, "slides", targets.slides);
      targets.wrong = ReadRange(t, "wrong", targets.wrong);
      targets.movable = ReadRange(t, "movable", targets.movable);
      targets.careful = ReadRange(t, "careful", targets.careful);
      targets.random = ReadRange(t, "random", targets.random);
      plan.levels.push_back(std::move(level));
    }
    return plan;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bad level plan %s: %s\n", path.c_str(), e.what());
    return std::nullopt;
  }
}

CombatLevelDifficulty::Options MeasureOptions(const LevelPlanFile& plan, int level) {
  CombatLevelDifficulty::Options options;
  options.runs = plan.runs;
  // Seeding by level number, not by position in the plan, keeps a level's seed unchanged when
  // others are added or reordered.
  options.seed = Mix(plan.playSeed, level);
  return options;
}

std::vector<std::string> TargetMisses(const CombatDifficulty& d, const LevelTargets& t) {
  std::vector<std::string> misses;
  auto check = [&](const char* name, double v, const PlanRange& r) {
    if (!r.Holds(v)) misses.push_back(std::string(name) + " " + Figure(v) + " outside " + Figure(r.lo) + ".." + Figure(r.hi));
  };
  if (!d.solved) {
    misses.push_back("not solved");
    return misses;
  }
  check("free share", d.FreeShare(), t.freeShare);
  check("peel depth", d.peelDepth, t.peelDepth);
  check("slides", d.slides, t.slides);
  check("wrong choices", d.WrongChoices(), t.wrong);
  // Checked per stuck point, so one level can yield several such lines; without stuck points the
  // range is not tested.
  for (const CombatStuckPoint& s : d.stuck) check("movable cats at a stuck point", s.movable, t.movable);
  // Guards the division when no games were simulated. 100.0 makes it floating point: 37 wins in 50
  // runs give 74.
  if (d.runs > 0) {
    check("careful player's win %", 100.0 * d.carefulWins / d.runs, t.careful);
    check("random tapper's win %", 100.0 * d.randomWins / d.runs, t.random);
  }
  return misses;
}

double TargetDistance(const CombatDifficulty& d, const LevelTargets& t, bool withGames) {
  if (!d.solved) return 1e9;
  // The weights bring different units together: a free share 0.1 outside its range costs 1, as
  // does one unit of peel depth, while one slide or wrong choice costs 2.
  double miss = 10 * t.freeShare.Miss(d.FreeShare()) + t.peelDepth.Miss(d.peelDepth) + 2 * t.slides.Miss(d.slides) +
                2 * t.wrong.Miss(d.WrongChoices());
  for (const CombatStuckPoint& s : d.stuck) miss += t.movable.Miss(s.movable);
  // A random tapper that must lose now and then needs something to fall into.
  if (t.random.hi < 100 && d.openingTraps == 0 && d.WrongChoices() == 0) miss += 1;
  if (withGames && d.runs > 0) {
    // Percentages are scaled down to match the other terms: a win rate 20 points outside its range
    // adds 2.
    miss += t.careful.Miss(100.0 * d.carefulWins / d.runs) / 10 + t.random.Miss(100.0 * d.randomWins / d.runs) / 10;
  }
  return miss;
}

}  // namespace meowt
