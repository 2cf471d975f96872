#pragma once

#include <cstdint>
#include <vector>

#include "puzzle/core/CombatBoardState.h"
#include "puzzle/core/CombatCatData.h"
#include "puzzle/core/CombatRandom.h"
#include "puzzle/core/CombatSolver.h"

namespace meowt {

// One moment on the way through a level where no cat is free but cats remain: the cats that
// can slide there, and how many of those slides leave a board that can no longer be cleared.
struct CombatStuckPoint {
  int movable = 0;  // cats with at least one free cell ahead (a tap slides them)
  int wrong = 0;    // of those, slides after which the solver proves the board lost
};

// How a level plays, measured by the game's own rules from its start position.
struct CombatDifficulty {
  int cats = 0;
  int freeAtStart = 0;  // cats a first tap would send off
  // Rounds of sending off every free cat at once until none is left (the solver's slides are
  // made where the board stalls, so the rounds run to the end of a solvable level).
  int peelDepth = 0;
  // The stalls met by a player who always sends off free cats first and slides as the solver
  // does, in the order met.
  std::vector<CombatStuckPoint> stuck;
  int slides = 0;  // taps of blocked cats in the solver's solution
  // First taps of blocked cats after which the solver proves the board lost: what a player who
  // taps before looking can fall into (a careful player sends off a free cat first).
  int openingTraps = 0;
  bool solved = false;
  // Wins out of `runs` games of a player who taps any cat that can move, at random.
  int randomWins = 0;
  // Wins out of `runs` games of a player who sends off a random free cat whenever there is
  // one and slides a random movable cat only when none is.
  int carefulWins = 0;
  int runs = 0;

  // Wrong slides summed over the stuck points.
  int WrongChoices() const;
  // Right slides (movable minus wrong) summed over the stuck points.
  int RightChoices() const;
  // The most movable cats at one stuck point (0 without stuck points).
  int MostMovable() const;
  // Share of the cats free at the start, 0 for no cats.
  double FreeShare() const { return cats > 0 ? static_cast<double>(freeAtStart) / cats : 0.0; }
};

// Measures a level's difficulty for the level checker and the generator. Everything is played
// through CombatBoardState, the rules the game plays by; the simulated players draw from a
// CombatRandom stream, so a measure is the same on every run and platform.
class CombatLevelDifficulty {
public:
  // Settings of a measure.
  struct Options {
    int runs = 100;               // games per simulated player; 0 skips the simulations
    uint64_t seed = 1;            // the simulated players' stream
    int64_t wrongBudget = 400;    // solver nodes per wrong-choice test
    CombatSolver::Options solve;  // the solve from the start position
  };

  // Measures a level's cats (ids are list indices); an invalid or unsolvable board gives
  // `solved` false and only the start figures.
  static CombatDifficulty Measure(const std::vector<CombatCatData>& cats, const Options& options);
  // The structural figures alone (no simulated games), from a solved start position; the
  // opening traps are counted only when `countOpeningTraps`.
  static CombatDifficulty MeasureStructure(const CombatBoardState& board, const CombatSolveResult& solve, int64_t wrongBudget,
                                           bool countOpeningTraps = true);
  // Plays one game of the random tapper; true when it clears the board.
  static bool PlayRandom(CombatBoardState board, CombatRandom& random);
  // Plays one game of the careful player; true when it clears the board.
  static bool PlayCareful(CombatBoardState board, CombatRandom& random);
  // The cats that a tap would slide or send off now (not FullBlocked, not leaving), in id order.
  static std::vector<int> MovableCats(const CombatBoardState& board, bool freeOnly);
};

}  // namespace meowt
