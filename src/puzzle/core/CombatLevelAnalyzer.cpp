/*
 * Measures a start position by building a board from the cat list, following its blockers and
 * handing boards to the solver. The board is built first, and a failed build ends the measuring
 * with only the cat count and the verdict set. The trap count adds one solve for each cat that a
 * tap can move.
 */
#include "puzzle/core/CombatLevelAnalyzer.h"

#include <algorithm>

namespace meowt {

int CombatLevelAnalyzer::LongestChain(const CombatBoardIndex& board) {
  // chain[id]: 0 unknown, -1 being walked (a cycle reads as ending there), else the length.
  std::vector<int> chain(static_cast<size_t>(board.GetIdLimit()), 0);
  int longest = 0;
  for (int start = 0; start < board.GetIdLimit(); ++start) {
    if (!board.Contains(start) || board.IsLeaving(start) || chain[static_cast<size_t>(start)] != 0) continue;
    std::vector<int> walk;
    int id = start, tail = 0;
    while (true) {
      int& mark = chain[static_cast<size_t>(id)];
      if (mark > 0) {
        tail = mark;
        break;
      }
      if (mark < 0) {
        tail = 0;
        break;
      }
      mark = -1;
      walk.push_back(id);
      const int next = board.GetBlocker(id);
      if (next < 0) {
        tail = 0;
        break;
      }
      id = next;
    }
    // Lengths are given from the end of the walk backwards: with cat 0 blocked by 1 and 1 by a
    // free 2, cat 2 gets 1, cat 1 gets 2 and cat 0 gets 3. A walk that meets a measured cat counts
    // on from its length.
    for (auto it = walk.rbegin(); it != walk.rend(); ++it) chain[static_cast<size_t>(*it)] = ++tail;
    longest = std::max(longest, tail);
  }
  return longest;
}

int CombatLevelAnalyzer::CountTrapTaps(const CombatBoardState& board, const CombatSolver::Options& options) {
  int traps = 0;
  for (int id = 0; id < board.GetIdLimit(); ++id) {
    if (!board.Contains(id) || board.GetCat(id).match == CombatCatMatchEnum::Match) continue;
    if (board.GetBlockState(id) == CombatCatBlockStateEnum::FullBlocked) continue;  // a tap does nothing
    CombatBoardState after = board;
    after.TapAndSettle(id);
    // Only a proof counts: a tap whose solve ends with another verdict is left out.
    if (CombatSolver::Solve(after, options).verdict == CombatSolveResult::Verdict::Unsolvable) ++traps;
  }
  return traps;
}

CombatLevelReport CombatLevelAnalyzer::Analyze(const std::vector<CombatCatData>& cats, const CombatSolver::Options& options,
                                               bool countTraps) {
  CombatLevelReport report;
  report.cats = static_cast<int>(cats.size());
  CombatBoardState board;
  if (!CombatSolver::BuildBoard(cats, board)) {
    report.solve.verdict = CombatSolveResult::Verdict::Unsolvable;
    return report;
  }
  report.freeAtStart = static_cast<int>(board.GetIndex().GetFreeCats().size());
  report.longestChain = LongestChain(board.GetIndex());
  // Played on a copy, since the solve and the trap count below need the untouched start.
  CombatBoardState greedy = board;
  CombatSolver::SendOffFreeCats(greedy, nullptr);
  report.needsSlide = greedy.GetCatCount() > 0;
  report.solve = CombatSolver::Solve(board, options);
  if (countTraps) report.trapTaps = CountTrapTaps(board, options);
  return report;
}

}  // namespace meowt
