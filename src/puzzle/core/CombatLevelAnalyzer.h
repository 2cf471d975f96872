#pragma once

#include <cstdint>
#include <vector>

#include "puzzle/core/CombatCatData.h"
#include "puzzle/core/CombatSolver.h"

namespace meowt {

// Figures of one level's start position.
struct CombatLevelReport {
  int cats = 0;
  int freeAtStart = 0;      // cats a first tap would send off
  int longestChain = 0;     // most cats in a row each blocked by the next (the last one free)
  int trapTaps = 0;         // first taps after which the board can no longer be cleared
  bool needsSlide = false;  // sending off free cats alone does not clear the board
  CombatSolveResult solve;  // the solver's verdict and tap sequence from the start
};

// Measures a level for the level checker and the generator: solves it and counts its traps.
class CombatLevelAnalyzer {
public:
  // Analyses the cats (ids are list indices); trap taps are counted only when `countTraps`.
  static CombatLevelReport Analyze(const std::vector<CombatCatData>& cats, const CombatSolver::Options& options, bool countTraps);
  // Number of first taps after which the solver proves the board cannot be cleared.
  static int CountTrapTaps(const CombatBoardState& board, const CombatSolver::Options& options);
  // Length of the longest chain of cats each blocked by the next.
  static int LongestChain(const CombatBoardIndex& board);
};

}  // namespace meowt
