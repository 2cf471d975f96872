#include "puzzle/core/CombatLevelDifficulty.h"

#include <algorithm>

namespace meowt {

namespace {

// A game that runs this many taps per cat without ending counts as lost; every slide moves a
// cat at least one cell forward, so real games end far sooner.
constexpr int kTapsPerCat = 64;

}  // namespace

int CombatDifficulty::WrongChoices() const {
  int n = 0;
  for (const CombatStuckPoint& s : stuck) n += s.wrong;
  return n;
}

int CombatDifficulty::RightChoices() const {
  int n = 0;
  for (const CombatStuckPoint& s : stuck) n += s.movable - s.wrong;
  return n;
}

int CombatDifficulty::MostMovable() const {
  int n = 0;
  for (const CombatStuckPoint& s : stuck) n = std::max(n, s.movable);
  return n;
}

std::vector<int> CombatLevelDifficulty::MovableCats(const CombatBoardState& board, bool freeOnly) {
  std::vector<int> ids;
  for (int id = 0; id < board.GetIdLimit(); ++id) {
    if (!board.Contains(id)) continue;
    const CombatCatBlockStateEnum state = board.GetBlockState(id);
    if (state == CombatCatBlockStateEnum::CanMatch || (!freeOnly && state == CombatCatBlockStateEnum::CanMove)) ids.push_back(id);
  }
  return ids;
}

bool CombatLevelDifficulty::PlayRandom(CombatBoardState board, CombatRandom& random) {
  const int limit = kTapsPerCat * std::max(board.GetCatCount(), 1);
  for (int tap = 0; tap < limit; ++tap) {
    if (board.GetCatCount() == 0) return true;
    const std::vector<int> movable = MovableCats(board, false);
    if (movable.empty()) return false;
    board.TapAndSettle(movable[static_cast<size_t>(random.Range(0, static_cast<int>(movable.size())))]);
  }
  return false;
}

bool CombatLevelDifficulty::PlayCareful(CombatBoardState board, CombatRandom& random) {
  const int limit = kTapsPerCat * std::max(board.GetCatCount(), 1);
  for (int tap = 0; tap < limit; ++tap) {
    if (board.GetCatCount() == 0) return true;
    const std::span<const int> free = board.GetIndex().GetFreeCats();
    if (!free.empty()) {
      // The free list has no fixed order; the smallest ids keep the draw reproducible.
      std::vector<int> ids(free.begin(), free.end());
      std::sort(ids.begin(), ids.end());
      board.TapAndSettle(ids[static_cast<size_t>(random.Range(0, static_cast<int>(ids.size())))]);
      continue;
    }
    const std::vector<int> movable = MovableCats(board, false);
    if (movable.empty()) return false;
    board.TapAndSettle(movable[static_cast<size_t>(random.Range(0, static_cast<int>(movable.size())))]);
  }
  return false;
}

CombatDifficulty CombatLevelDifficulty::MeasureStructure(const CombatBoardState& start, const CombatSolveResult& solve, int64_t wrongBudget,
                                                         bool countOpeningTraps) {
  CombatDifficulty d;
  d.cats = start.GetCatCount();
  d.freeAtStart = static_cast<int>(start.GetIndex().GetFreeCats().size());
  d.solved = solve.verdict == CombatSolveResult::Verdict::Solved;
  if (!d.solved) return d;
  // The solver's slides, in order: its taps of cats that were not free at the time.
  std::vector<int> slides;
  {
    CombatBoardState replay = start;
    for (int id : solve.taps) {
      if (replay.GetBlockState(id) != CombatCatBlockStateEnum::CanMatch) slides.push_back(id);
      replay.TapAndSettle(id);
    }
  }
  d.slides = static_cast<int>(slides.size());
  // Sending off free cats never hurts (it only takes obstacles away), so whichever order a
  // player sends them in, the board stalls in the same position; the solver's slides apply there.
  CombatSolver::Options wrongOptions;
  wrongOptions.maxNodes = wrongBudget;
  for (int id : countOpeningTraps ? MovableCats(start, false) : std::vector<int>{}) {
    if (start.GetBlockState(id) == CombatCatBlockStateEnum::CanMatch) continue;
    CombatBoardState after = start;
    after.TapAndSettle(id);
    if (CombatSolver::Solve(after, wrongOptions).verdict == CombatSolveResult::Verdict::Unsolvable) ++d.openingTraps;
  }
  CombatBoardState board = start;
  size_t nextSlide = 0;
  while (board.GetCatCount() > 0) {
    const std::vector<int> free = MovableCats(board, true);
    if (!free.empty()) {
      for (int id : free) board.TapAndSettle(id);
      ++d.peelDepth;
      continue;
    }
    CombatStuckPoint point;
    for (int id : MovableCats(board, false)) {
      ++point.movable;
      CombatBoardState after = board;
      after.TapAndSettle(id);
      if (CombatSolver::Solve(after, wrongOptions).verdict == CombatSolveResult::Verdict::Unsolvable) ++point.wrong;
    }
    d.stuck.push_back(point);
    if (nextSlide >= slides.size()) break;  // cannot happen for a solution the solver found
    board.TapAndSettle(slides[nextSlide++]);
  }
  return d;
}

CombatDifficulty CombatLevelDifficulty::Measure(const std::vector<CombatCatData>& cats, const Options& options) {
  CombatBoardState board;
  if (!CombatSolver::BuildBoard(cats, board)) {
    CombatDifficulty d;
    d.cats = static_cast<int>(cats.size());
    return d;
  }
  const CombatSolveResult solve = CombatSolver::Solve(board, options.solve);
  CombatDifficulty d = MeasureStructure(board, solve, options.wrongBudget);
  d.cats = static_cast<int>(cats.size());
  if (!d.solved || options.runs <= 0) return d;
  d.runs = options.runs;
  CombatRandom random(options.seed);
  for (int run = 0; run < options.runs; ++run) d.randomWins += PlayRandom(board, random) ? 1 : 0;
  CombatRandom careful(options.seed ^ 0xC2B2AE3D27D4EB4Full);
  for (int run = 0; run < options.runs; ++run) d.carefulWins += PlayCareful(board, careful) ? 1 : 0;
  return d;
}

}  // namespace meowt
