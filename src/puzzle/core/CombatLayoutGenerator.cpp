#include "puzzle/core/CombatLayoutGenerator.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <tuple>

#include "puzzle/core/CombatConst.h"

namespace meowt {

namespace {

constexpr int kDx[4] = {0, 1, 0, -1};
constexpr int kDy[4] = {1, 0, -1, 0};
// Score of being blocked at the start, above any chain term.
constexpr int64_t kBlockedTier = int64_t{1} << 40;

// Dense cell grid of the generator's square area; -1 marks an empty cell.
class Grid {
public:
  Grid(int lo, int hi) : m_Lo(lo), m_Size(hi - lo + 1), m_Cells(static_cast<size_t>(m_Size * m_Size), -1) {}
  bool Inside(int x, int y) const { return x >= m_Lo && y >= m_Lo && x < m_Lo + m_Size && y < m_Lo + m_Size; }
  int& At(int x, int y) { return m_Cells[static_cast<size_t>((y - m_Lo) * m_Size + (x - m_Lo))]; }
  int Get(int x, int y) const { return Inside(x, y) ? m_Cells[static_cast<size_t>((y - m_Lo) * m_Size + (x - m_Lo))] : -1; }
  void Put(const RectInt& r, int id) {
    for (int y = r.y; y < r.y + r.height; ++y)
      for (int x = r.x; x < r.x + r.width; ++x) At(x, y) = id;
  }

private:
  int m_Lo, m_Size;
  std::vector<int> m_Cells;
};

template <class T>
void Shuffle(CombatRandom& random, std::vector<T>& v) {
  for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[static_cast<size_t>(random.Range(0, static_cast<int>(i)))]);
}

// The first rectangle met walking from `r` towards `dir`, and at which step (0 / -1 if none
// before the grid's edge).
std::pair<int, int> FirstHit(const Grid& grid, const RectInt& r, int dir, int self, int reach) {
  const bool alongY = dir == 0 || dir == 2;
  const int lo = alongY ? r.x : r.y, hi = alongY ? r.x + r.width : r.y + r.height;
  for (int step = 1; step <= reach; ++step) {
    int line = 0;
    switch (dir) {
      case 0: line = r.y + r.height - 1 + step; break;
      case 1: line = r.x + r.width - 1 + step; break;
      case 2: line = r.y - step; break;
      default: line = r.x - step; break;
    }
    for (int a = lo; a < hi; ++a) {
      const int v = alongY ? grid.Get(a, line) : grid.Get(line, a);
      if (v >= 0 && v != self) return {step, v};
    }
  }
  return {0, -1};
}

}  // namespace

std::vector<RectInt> CombatLayoutGenerator::MakeTiling(CombatRandom& random, int gridMin, int gridMax) {
  const int size = gridMax - gridMin + 1;
  Grid grid(gridMin, gridMax);
  std::vector<std::pair<int, int>> cells;
  for (int y = gridMin; y <= gridMax; ++y)
    for (int x = gridMin; x <= gridMax; ++x) cells.emplace_back(x, y);
  Shuffle(random, cells);
  auto freeDegree = [&](int x, int y) {
    int n = 0;
    for (int d = 0; d < 4; ++d) n += grid.Inside(x + kDx[d], y + kDy[d]) && grid.Get(x + kDx[d], y + kDy[d]) < 0;
    return n;
  };
  std::vector<RectInt> rects;
  rects.reserve(static_cast<size_t>(size * size / 2));
  // Pairing each cell with its neighbour that has the fewest free neighbours left keeps
  // stranded single cells rare, so the tiling stays near perfect.
  for (auto [x, y] : cells) {
    if (grid.Get(x, y) >= 0) continue;
    int best = -1, bestDegree = 5, ties = 0;
    for (int d = 0; d < 4; ++d) {
      const int nx = x + kDx[d], ny = y + kDy[d];
      if (!grid.Inside(nx, ny) || grid.Get(nx, ny) >= 0) continue;
      const int degree = freeDegree(nx, ny);
      if (degree < bestDegree) {
        best = d, bestDegree = degree, ties = 1;
      } else if (degree == bestDegree && random.Range(0, ++ties) == 0) {
        best = d;
      }
    }
    if (best < 0) continue;
    const int nx = x + kDx[best], ny = y + kDy[best];
    const RectInt r{std::min(x, nx), std::min(y, ny), nx != x ? 2 : 1, ny != y ? 2 : 1};
    grid.Put(r, static_cast<int>(rects.size()));
    rects.push_back(r);
  }
  return rects;
}

std::vector<RectInt> CombatLayoutGenerator::KeepNearestCentre(CombatRandom& random, std::vector<RectInt> rects, int count, int acrossExtent,
                                                              int upExtent) {
  // Doubled centre coordinates keep everything integral; the grid's centre is the origin.
  std::vector<std::tuple<int64_t, uint64_t, size_t>> keyed;
  keyed.reserve(rects.size());
  for (size_t i = 0; i < rects.size(); ++i) {
    const RectInt& r = rects[i];
    const int64_t cx = 2 * int64_t{r.x} + r.width, cy = 2 * int64_t{r.y} + r.height;
    const int64_t u = cx - cy, v = cx + cy;
    const int64_t distance = u * u * upExtent * upExtent + v * v * acrossExtent * acrossExtent;
    keyed.emplace_back(distance, random.Next(), i);
  }
  std::sort(keyed.begin(), keyed.end());
  std::vector<RectInt> kept;
  for (size_t i = 0; i < keyed.size() && kept.size() < static_cast<size_t>(std::max(count, 0)); ++i) {
    kept.push_back(rects[std::get<2>(keyed[i])]);
  }
  return kept;
}

CombatLayout CombatLayoutGenerator::AssignDirections(CombatRandom& random, const std::vector<RectInt>& rects,
                                                     const CombatLayoutOptions& options) {
  const int n = static_cast<int>(rects.size());
  const int reach = options.gridMax - options.gridMin + 2;
  Grid remaining(options.gridMin, options.gridMax);  // cats not yet placed in the order
  Grid placed(options.gridMin, options.gridMax);     // cats placed (they leave earlier)
  for (int i = 0; i < n; ++i) remaining.Put(rects[static_cast<size_t>(i)], i);
  std::vector<int> dirs(static_cast<size_t>(n), -1), depth(static_cast<size_t>(n), 0);
  std::vector<bool> done(static_cast<size_t>(n), false);
  CombatLayout layout;
  for (int round = 0; round < n; ++round) {
    struct Choice {
      int64_t score;
      int id, dir, depth;
    };
    std::vector<Choice> choices;
    for (int i = 0; i < n; ++i) {
      if (done[static_cast<size_t>(i)]) continue;
      const RectInt& r = rects[static_cast<size_t>(i)];
      const bool vertical = r.height > r.width;
      for (int dir : {vertical ? 0 : 1, vertical ? 2 : 3}) {
        if (FirstHit(remaining, r, dir, i, reach).second >= 0) continue;  // exit not clear
        // Blocked at the start by the nearest earlier cat within sight, if any.
        const auto [step, blocker] = FirstHit(placed, r, dir, i, CombatConst::MaxDetectionBlock);
        const int chain = blocker >= 0 ? depth[static_cast<size_t>(blocker)] + 1 : 1;
        // Being blocked at all comes first (it keeps free cats few); among those, the chain
        // term grows without a cap, so a higher bias keeps building deeper chains against the
        // noise instead of levelling off.
        const int64_t score = (blocker >= 0 ? kBlockedTier : 0) + int64_t{options.chainBias} * chain + random.Range(0, 8);
        choices.push_back({score, i, dir, chain});
      }
    }
    if (choices.empty()) break;
    const Choice* pick = &choices[0];
    for (const Choice& c : choices) {
      if (c.score > pick->score) pick = &c;
    }
    if (random.Chance(options.wildness, 100)) {
      // A random pick, but among the candidates as blocked as the best one, so that the
      // randomness does not add free cats.
      std::vector<const Choice*> peers;
      for (const Choice& c : choices) {
        if (c.score / kBlockedTier == pick->score / kBlockedTier) peers.push_back(&c);
      }
      pick = peers[static_cast<size_t>(random.Range(0, static_cast<int>(peers.size())))];
    }
    const Choice chosen = *pick;
    done[static_cast<size_t>(chosen.id)] = true;
    dirs[static_cast<size_t>(chosen.id)] = chosen.dir;
    depth[static_cast<size_t>(chosen.id)] = chosen.depth;
    remaining.Put(rects[static_cast<size_t>(chosen.id)], -1);
    placed.Put(rects[static_cast<size_t>(chosen.id)], chosen.id);
    layout.solution.push_back(chosen.id);
  }
  // Renumber: only cats that found an exit are kept, list index = position in `solution` for now.
  std::vector<int> order = layout.solution;
  layout.cats.clear();
  layout.solution.clear();
  for (int id : order) {
    layout.solution.push_back(static_cast<int>(layout.cats.size()));
    layout.cats.push_back(CombatCatData{FixRectInt(rects[static_cast<size_t>(id)]), dirs[static_cast<size_t>(id)]});
  }
  return layout;
}

CombatLayout CombatLayoutGenerator::Generate(CombatRandom& random, const CombatLayoutOptions& options) {
  std::vector<RectInt> tiling = MakeTiling(random, options.gridMin, options.gridMax);
  std::vector<RectInt> kept = KeepNearestCentre(random, std::move(tiling), options.catCount, options.acrossExtent, options.upExtent);
  CombatLayout ordered = AssignDirections(random, kept, options);
  // Shuffle the list order; the solution follows the cats to their new places.
  std::vector<int> perm(ordered.cats.size());
  std::iota(perm.begin(), perm.end(), 0);
  Shuffle(random, perm);  // perm[newIndex] = oldIndex
  std::vector<int> newIndexOf(perm.size());
  CombatLayout layout;
  for (size_t i = 0; i < perm.size(); ++i) {
    newIndexOf[static_cast<size_t>(perm[i])] = static_cast<int>(i);
    layout.cats.push_back(ordered.cats[static_cast<size_t>(perm[i])]);
  }
  for (int old : ordered.solution) layout.solution.push_back(newIndexOf[static_cast<size_t>(old)]);
  return layout;
}

}  // namespace meowt
