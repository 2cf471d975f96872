#pragma once

#include <cstdint>
#include <vector>

#include "puzzle/core/CombatBoardState.h"
#include "puzzle/core/CombatCatData.h"

namespace meowt {

// Verdict and tap sequence of a solve.
struct CombatSolveResult {
  enum class Verdict {
    Solved,      // `taps` clears the board
    Unsolvable,  // every reachable position was searched: no tap sequence clears the board
    Unknown,     // the node budget ran out first
  };
  Verdict verdict = Verdict::Unknown;
  std::vector<int> taps;  // cat ids in tap order (list indices for a level's cats)
  int64_t nodes = 0;      // stuck positions expanded by the search
};

// Decides whether a board can be cleared by taps alone (no props): a free cat leaves, a blocked
// cat slides to the last free cell before its obstacle. Free cats are sent off eagerly (sending
// one off only removes an obstacle); when none is free, a depth-first search tries each
// possible slide, those of cats that block the most cats first, remembering the positions it
// has seen and pruning positions in which two cats face each other head-on in one lane within
// reach (neither can ever leave).
class CombatSolver {
public:
  // Search limits.
  struct Options {
    int64_t maxNodes = 20000;  // stuck positions to expand before giving up with Unknown
  };

  // Solves from the given position; leaving cats count as already gone.
  static CombatSolveResult Solve(const CombatBoardState& board, const Options& options);
  // Solves a level's cats (ids in the result are list indices); a cat the board refuses
  // makes the verdict Unsolvable.
  static CombatSolveResult Solve(const std::vector<CombatCatData>& cats, const Options& options);
  // Builds the board of a level's cats, ids equal to list indices; false if a cat is refused.
  static bool BuildBoard(const std::vector<CombatCatData>& cats, CombatBoardState& board);
  // Sends off free cats, lowest id first, until none is free; appends their ids to `taps`.
  static void SendOffFreeCats(CombatBoardState& board, std::vector<int>* taps);
  // Whether two cats face each other head-on in one lane with fewer than 30 cells between
  // them: neither can ever leave without props.
  static bool HasHeadOnLock(const CombatBoardIndex& board);
};

}  // namespace meowt
