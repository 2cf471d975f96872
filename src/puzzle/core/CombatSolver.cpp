/*
 * Searches for a tap order that clears the board by alternating two steps: send off free cats
 * until the position stalls, then try one slide and repeat. The search keeps its own stack of
 * stalled positions, each with a board copy and its untried slides, while all branches share one
 * tap list that is cut back on return. Positions are remembered by state hash, so one reached by
 * two orders is expanded once.
 */
#include "puzzle/core/CombatSolver.h"

#include <algorithm>
#include <tuple>
#include <unordered_set>
#include <utility>

#include "puzzle/core/CombatConst.h"
#include "puzzle/core/CombatTool.h"

namespace meowt {

namespace {

struct Frame {
  CombatBoardState board;
  std::vector<int> children;  // slide candidates, best first
  size_t next = 0;
  size_t pathLength = 0;  // taps that lead to this position
};

}  // namespace

bool CombatSolver::BuildBoard(const std::vector<CombatCatData>& cats, CombatBoardState& board) {
  board = CombatBoardState();
  for (const CombatCatData& cat : cats) {
    if (board.AddCat(cat.m_Bounds.ToRectInt(), cat.m_Dir) < 0) return false;
  }
  return true;
}

void CombatSolver::SendOffFreeCats(CombatBoardState& board, std::vector<int>* taps) {
  // The free list is fetched again each round because a tap can change it; taking the lowest id
  // keeps the order repeatable.
  while (!board.GetIndex().GetFreeCats().empty()) {
    const std::span<const int> free = board.GetIndex().GetFreeCats();
    const int id = *std::min_element(free.begin(), free.end());
    board.TapAndSettle(id);
    if (taps != nullptr) taps->push_back(id);
  }
}

// Scans the lane ahead of each cat without stopping at the first obstacle, so a third cat between
// two facing ones does not hide the pair.
bool CombatSolver::HasHeadOnLock(const CombatBoardIndex& board) {
  for (int id = 0; id < board.GetIdLimit(); ++id) {
    if (!board.Contains(id) || board.IsLeaving(id)) continue;
    const RectInt& r = board.GetBounds(id);
    const int dir = board.GetDir(id);
    const int opposite = CombatTool::GetOppositeDirection(dir);
    const bool alongY = dir == 0 || dir == 2;
    const int64_t lo = alongY ? r.XMin() : r.YMin(), hi = alongY ? r.XMax() : r.YMax();
    for (int step = 1; step <= CombatConst::MaxDetectionBlock; ++step) {
      int64_t line = 0;
      switch (dir) {
        // Step 1 is the first cell past the front edge: a cat on y 0 to 1 has YMax 2, so a facing
        // cat starting at y 5 is found at step 4.
        case 0: line = r.YMax() - 1 + step; break;
        case 1: line = r.XMax() - 1 + step; break;
        case 2: line = r.YMin() - step; break;
        default: line = r.XMin() - step; break;
      }
      for (int64_t a = lo; a < hi; ++a) {
        const int other = alongY ? board.GetCatAtCell(a, line) : board.GetCatAtCell(line, a);
        if (other >= 0 && other != id && board.GetDir(other) == opposite) return true;
      }
    }
  }
  return false;
}

CombatSolveResult CombatSolver::Solve(const std::vector<CombatCatData>& cats, const Options& options) {
  CombatBoardState board;
  if (!BuildBoard(cats, board)) {
    CombatSolveResult result;
    result.verdict = CombatSolveResult::Verdict::Unsolvable;
    return result;
  }
  return Solve(board, options);
}

CombatSolveResult CombatSolver::Solve(const CombatBoardState& start, const Options& options) {
  CombatSolveResult result;
  CombatBoardState root = start;
  // Cats already leaving go first, or the count would not reach 0 when the rest are gone.
  for (int id = 0; id < root.GetIdLimit(); ++id) {
    if (root.Contains(id) && root.GetCat(id).match == CombatCatMatchEnum::Match) root.Remove(id);
  }
  std::vector<int>& taps = result.taps;
  SendOffFreeCats(root, &taps);
  if (root.GetCatCount() == 0) {
    result.verdict = CombatSolveResult::Verdict::Solved;
    return result;
  }

  std::unordered_set<uint64_t> seen;
  std::vector<Frame> stack;
  // Lists the slides of the position on top of the stack, most promising first: a cat that
  // blocks more cats opens more lanes when it moves, and a longer slide changes more.
  auto expand = [&]() {
    Frame& top = stack.back();
    ++result.nodes;
    const CombatBoardIndex& index = top.board.GetIndex();
    // The frame keeps no children, so the main loop pops it and the branch ends, though it still
    // counts as a node.
    if (HasHeadOnLock(index)) return;
    std::vector<std::tuple<int, int, int>> scored;  // (-blocked cats, -slide length, id)
    for (int id = 0; id < index.GetIdLimit(); ++id) {
      if (!index.Contains(id)) continue;
      const int step = index.IsCanMoveOut(id, false).step;
      // Step 1 means the obstacle is adjacent and the slide covers 0 cells, leaving the board
      // unchanged.
      if (step > 1) scored.emplace_back(-index.CountBlockedBy(id), -step, id);
    }
    // Negated keys put the largest first: (-2, -3, id) precedes (-2, -2, id), which precedes (-1,
    // -9, id); equal scores fall back to the lower id.
    std::sort(scored.begin(), scored.end());
    for (const auto& s : scored) top.children.push_back(std::get<2>(s));
  };

  // Comes after the first send-off, so a board that needs no slide is Solved even with a budget of
  // 0.
  if (options.maxNodes <= 0) {
    result.verdict = CombatSolveResult::Verdict::Unknown;
    result.taps.clear();
    return result;
  }
  seen.insert(root.GetStateHash());
  stack.push_back(Frame{root, {}, 0, taps.size()});
  expand();
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next >= top.children.size()) {
      stack.pop_back();
      continue;
    }
    const int id = top.children[top.next++];
    CombatBoardState child = top.board;
    // Drops the taps of the sibling tried before, leaving just those that lead to this position.
    taps.resize(top.pathLength);
    child.TapAndSettle(id);
    taps.push_back(id);
    SendOffFreeCats(child, &taps);
    if (child.GetCatCount() == 0) {
      result.verdict = CombatSolveResult::Verdict::Solved;
      return result;
    }
    if (!seen.insert(child.GetStateHash()).second) continue;
    // Tested after the win check: with maxNodes 1 the root's slides can still win, but the first
    // new stalled child ends the search as Unknown.
    if (result.nodes >= options.maxNodes) {
      result.verdict = CombatSolveResult::Verdict::Unknown;
      result.taps.clear();
      return result;
    }
    const size_t length = taps.size();
    // The push may move the stack's storage, so `top` must not be used after it.
    stack.push_back(Frame{std::move(child), {}, 0, length});
    expand();
  }
  result.verdict = CombatSolveResult::Verdict::Unsolvable;
  result.taps.clear();
  return result;
}

}  // namespace meowt
