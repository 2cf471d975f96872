#include "puzzle/core/CombatSolver.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "puzzle/core/CombatConst.h"
#include "puzzle/core/CombatTool.h"

namespace meowt {

namespace {

struct Frame {
  CombatBoardIndex board;
  std::vector<int> children;  // slide candidates, best first
  size_t next = 0;
  size_t pathLength = 0;      // taps that lead to this position
};

}  // namespace

bool CombatSolver::BuildBoard(const std::vector<CombatCatData>& cats, CombatBoardIndex& board) {
  board = CombatBoardIndex();
  for (const CombatCatData& cat : cats) {
    if (board.AddCat(cat.m_Bounds.ToRectInt(), cat.m_Dir) < 0) return false;
  }
  return true;
}

CombatTapOutcome CombatSolver::Tap(CombatBoardIndex& board, int id) {
  CombatTapOutcome out;
  if (!board.Contains(id) || board.IsLeaving(id)) return out;
  out.tapped = true;
  const CombatMoveOutResult r = board.IsCanMoveOut(id, false);
  if (r.free) {
    board.RemoveCat(id);
    out.left = true;
    return out;
  }
  out.moved = r.step - 1;
  if (out.moved > 0) board.SlideCat(id, out.moved);
  return out;
}

void CombatSolver::SendOffFreeCats(CombatBoardIndex& board, std::vector<int>* taps) {
  while (!board.GetFreeCats().empty()) {
    const std::span<const int> free = board.GetFreeCats();
    const int id = *std::min_element(free.begin(), free.end());
    board.RemoveCat(id);
    if (taps != nullptr) taps->push_back(id);
  }
}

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
  CombatBoardIndex board;
  if (!BuildBoard(cats, board)) {
    CombatSolveResult result;
    result.verdict = CombatSolveResult::Verdict::Unsolvable;
    return result;
  }
  return Solve(board, options);
}

CombatSolveResult CombatSolver::Solve(const CombatBoardIndex& start, const Options& options) {
  CombatSolveResult result;
  CombatBoardIndex root = start;
  for (int id = 0; id < root.GetIdLimit(); ++id) {
    if (root.Contains(id) && root.IsLeaving(id)) root.RemoveCat(id);
  }
  std::vector<int>& taps = result.taps;
  SendOffFreeCats(root, &taps);
  if (root.GetCatCount() == 0) {
    result.verdict = CombatSolveResult::Verdict::Solved;
    return result;
  }

  std::unordered_set<uint64_t> seen;
  std::vector<Frame> stack;
  // Expands the position on top of the stack: lists its slides, most promising first. Returns
  // true when one of them clears the board outright (taps then hold the whole solution).
  auto expand = [&]() -> bool {
    Frame& top = stack.back();
    ++result.nodes;
    seen.insert(top.board.GetStateHash());
    if (HasHeadOnLock(top.board)) return false;
    std::vector<std::pair<int, int>> scored;  // (cats left after the slide, id)
    for (int id = 0; id < top.board.GetIdLimit(); ++id) {
      if (!top.board.Contains(id) || top.board.IsCanMoveOut(id, false).step <= 1) continue;
      CombatBoardIndex child = top.board;
      Tap(child, id);
      SendOffFreeCats(child, nullptr);
      if (child.GetCatCount() == 0) {
        taps.resize(top.pathLength);
        CombatBoardIndex replay = top.board;
        Tap(replay, id);
        taps.push_back(id);
        SendOffFreeCats(replay, &taps);
        return true;
      }
      if (seen.count(child.GetStateHash()) == 0) scored.emplace_back(child.GetCatCount(), id);
    }
    std::sort(scored.begin(), scored.end());
    for (const auto& s : scored) top.children.push_back(s.second);
    return false;
  };

  if (options.maxNodes <= 0) {
    result.verdict = CombatSolveResult::Verdict::Unknown;
    result.taps.clear();
    return result;
  }
  stack.push_back(Frame{root, {}, 0, taps.size()});
  if (expand()) {
    result.verdict = CombatSolveResult::Verdict::Solved;
    return result;
  }
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next >= top.children.size()) {
      stack.pop_back();
      continue;
    }
    if (result.nodes >= options.maxNodes) {
      result.verdict = CombatSolveResult::Verdict::Unknown;
      result.taps.clear();
      return result;
    }
    const int id = top.children[top.next++];
    CombatBoardIndex child = top.board;
    taps.resize(top.pathLength);
    Tap(child, id);
    taps.push_back(id);
    SendOffFreeCats(child, &taps);
    if (seen.count(child.GetStateHash()) != 0) continue;
    const size_t length = taps.size();
    stack.push_back(Frame{std::move(child), {}, 0, length});
    if (expand()) {
      result.verdict = CombatSolveResult::Verdict::Solved;
      return result;
    }
  }
  result.verdict = CombatSolveResult::Verdict::Unsolvable;
  result.taps.clear();
  return result;
}

}  // namespace meowt
