/*
 * Keeps a sparse grid of cat ids in 32 by 32 tiles and derives from it, for each tracked cat, the
 * first blocked step and one blocker. An edit changes the cells, gathers into m_Scratch the cats
 * whose answer may differ, and retests them through Sweep and SetResult. SetResult alone updates
 * the free list, the full count and the blocker lists, so they agree with the cached steps. The
 * cells must be up to date before a retest, since Sweep works from them and the cat's own record.
 */
#include "puzzle/core/CombatBoardIndex.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "puzzle/core/CombatConst.h"
#include "puzzle/core/CombatLog.h"
#include "puzzle/core/CombatTool.h"

namespace meowt {

namespace {

constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

bool InInt32(int64_t v) { return v >= kInt32Min && v <= kInt32Max; }

// Both halves go through uint32_t so that a negative b cannot spread its sign bits over a: (1, -1)
// gives 0x00000001FFFFFFFF.
int64_t PackKey(int32_t a, int32_t b) {
  return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b));
}

// Every step here can be undone modulo 2^64 (the multipliers are odd), so two different inputs
// never give the same output.
uint64_t Mix(uint64_t z) {
  z += 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Unit step of each direction code.
constexpr int kDx[4] = {0, 1, 0, -1};
// Code 0 is +y, 1 is +x, 2 is -y and 3 is -x. The switches in Sweep spell out the same mapping, so
// the two have to change together.
constexpr int kDy[4] = {1, 0, -1, 0};

}  // namespace

// The shift rounds down for negative numbers too and the mask gives the matching offset: x = 33 is
// column 1 of tile 1, and x = -1 is column 31 of tile -1.
int32_t CombatBoardIndex::CellValue(int64_t x, int64_t y) const {
  const int64_t tx = x >> kTileShift, ty = y >> kTileShift;
  int32_t tile = -1;
  if (m_DirValid) {
    const int64_t dx = tx - m_DirX0, dy = ty - m_DirY0;
    // While the directory is valid its range takes in each new tile, so nothing can exist outside
    // it.
    if (dx < 0 || dy < 0 || dx >= m_DirW || dy >= m_DirH) return kEmpty;
    tile = m_TileDir[static_cast<size_t>(dy * m_DirW + dx)];
  } else {
    // Map keys hold 32-bit tile numbers; without this check a far-off coordinate could be cut down
    // to the key of a real tile.
    if (!InInt32(x) || !InInt32(y)) return kEmpty;
    auto it = m_TileOf.find(PackKey(static_cast<int32_t>(tx), static_cast<int32_t>(ty)));
    if (it != m_TileOf.end()) tile = it->second;
  }
  if (tile < 0) return kEmpty;
  return m_Tiles[static_cast<size_t>(tile)][static_cast<size_t>(((y & (kTileSize - 1)) << kTileShift) | (x & (kTileSize - 1)))];
}

// The reference points into m_Tiles, whose storage can move when a tile is added, so it must be
// used up before the next call. PutCells and TakeCells fetch a new one for each cell.
int32_t& CombatBoardIndex::CellSlot(int32_t x, int32_t y) {
  auto [it, added] = m_TileOf.emplace(PackKey(x >> kTileShift, y >> kTileShift), static_cast<int32_t>(m_Tiles.size()));
  if (added) {
    m_Tiles.emplace_back();
    m_Tiles.back().fill(kEmpty);
    // This follows the insertion into m_TileOf because a rebuild fills the directory from that map
    // and must find the new tile there.
    PlaceTileInDirectory(x >> kTileShift, y >> kTileShift, it->second);
  }
  return m_Tiles[static_cast<size_t>(it->second)][static_cast<size_t>(((y & (kTileSize - 1)) << kTileShift) | (x & (kTileSize - 1)))];
}

void CombatBoardIndex::PlaceTileInDirectory(int64_t tx, int64_t ty, int32_t tile) {
  if (!m_DirValid) return;
  const int64_t dx = tx - m_DirX0, dy = ty - m_DirY0;
  if (dx >= 0 && dy >= 0 && dx < m_DirW && dy < m_DirH) {
    m_TileDir[static_cast<size_t>(dy * m_DirW + dx)] = tile;
    return;
  }
  // The new tile lies outside: grow the range to take it in, with room on every side of half
  // the current extent, so that a board spreading out rebuilds only a logarithmic number of
  // times (each rebuild costs the directory's size, which is bounded by kMaxDirTiles).
  int64_t x0 = tx, y0 = ty, x1 = tx, y1 = ty;
  if (m_DirW > 0) {
    x0 = std::min<int64_t>(x0, m_DirX0), y0 = std::min<int64_t>(y0, m_DirY0);
    x1 = std::max<int64_t>(x1, int64_t{m_DirX0} + m_DirW - 1), y1 = std::max<int64_t>(y1, int64_t{m_DirY0} + m_DirH - 1);
  }
  // A first tile at (0, 0) has extent 0, so room is 2 and the directory covers -2 to 2 on both
  // axes. A range of 0 to 20 gets room 10 and covers -10 to 30.
  const int64_t room = std::max<int64_t>(2, std::max(x1 - x0, y1 - y0) / 2);
  if ((x1 - x0 + 1 + 2 * room) * (y1 - y0 + 1 + 2 * room) <= kMaxDirTiles) {
    x0 -= room, y0 -= room, x1 += room, y1 += room;
  } else {
    x0 -= 2, y0 -= 2, x1 += 2, y1 += 2;
  }
  const int64_t w = x1 - x0 + 1, h = y1 - y0 + 1;
  // Nothing sets m_DirValid back to true, so from here on CellValue looks tiles up in m_TileOf,
  // which holds them all.
  if (w * h > kMaxDirTiles) {
    m_DirValid = false;
    m_TileDir.clear();
    return;
  }
  m_DirX0 = static_cast<int32_t>(x0), m_DirY0 = static_cast<int32_t>(y0);
  m_DirW = static_cast<int32_t>(w), m_DirH = static_cast<int32_t>(h);
  m_TileDir.assign(static_cast<size_t>(w * h), -1);
  for (const auto& [key, t] : m_TileOf) {
    // Undoes PackKey; the casts to int32_t bring back the sign of negative tile numbers.
    const int64_t kx = static_cast<int32_t>(static_cast<uint64_t>(key) >> 32), ky = static_cast<int32_t>(key & 0xffffffff);
    m_TileDir[static_cast<size_t>((ky - y0) * w + (kx - x0))] = t;
  }
}

// Leaves `who` untouched when it returns false. A kMany cell has a list of at least two ids, which
// the at() below relies on.
bool CombatBoardIndex::CellHasOther(int64_t x, int64_t y, int self, int& who) const {
  const int32_t v = CellValue(x, y);
  if (v == kEmpty) return false;
  if (v >= 0) {
    if (v == self) return false;
    who = v;
    return true;
  }
  // The list is sorted, so the lowest other cat is one of its first two entries.
  const std::vector<int>& ids = m_Overlaps.at(PackKey(static_cast<int32_t>(x), static_cast<int32_t>(y)));
  const int best = ids[0] != self ? ids[0] : (ids.size() > 1 ? ids[1] : -1);
  if (best < 0) return false;
  who = best;
  return true;
}

// A cell goes from empty to a single id to kMany with a sorted list: cat 3 placed on cat 1 gives
// {1, 3}, and cat 2 then makes it {1, 2, 3}. A cat's old cells must be taken out before its new
// ones go in, or a cell in both rectangles would list it twice.
void CombatBoardIndex::PutCells(int id, const RectInt& r) {
  for (int64_t y = r.YMin(); y < r.YMax(); ++y) {
    for (int64_t x = r.XMin(); x < r.XMax(); ++x) {
      const auto cx = static_cast<int32_t>(x), cy = static_cast<int32_t>(y);
      int32_t& slot = CellSlot(cx, cy);
      if (slot == kEmpty) {
        slot = id;
      } else if (slot >= 0) {
        m_Overlaps[PackKey(cx, cy)] = {std::min(slot, id), std::max(slot, id)};
        slot = kMany;
      } else {
        std::vector<int>& ids = m_Overlaps[PackKey(cx, cy)];
        ids.insert(std::lower_bound(ids.begin(), ids.end(), id), id);
      }
    }
  }
}

// Needs the same rectangle that PutCells last got for this cat, since the erase below counts on
// finding the id in the list.
void CombatBoardIndex::TakeCells(int id, const RectInt& r) {
  for (int64_t y = r.YMin(); y < r.YMax(); ++y) {
    for (int64_t x = r.XMin(); x < r.XMax(); ++x) {
      const auto cx = static_cast<int32_t>(x), cy = static_cast<int32_t>(y);
      int32_t& slot = CellSlot(cx, cy);
      if (slot == id) {
        slot = kEmpty;
      } else if (slot == kMany) {
        auto it = m_Overlaps.find(PackKey(cx, cy));
        std::vector<int>& ids = it->second;
        ids.erase(std::lower_bound(ids.begin(), ids.end(), id));
        // A list is not kept for one cat: the last id returns to the slot and the entry goes. So
        // m_Overlaps is empty exactly when no cell is shared, which lets Sweep take its fast path.
        if (ids.size() == 1) {
          slot = ids.front();
          m_Overlaps.erase(it);
        }
      }
    }
  }
}

// Gives {0, -1} when no line within MaxDetectionBlock steps holds another cat. The direction is a
// parameter so that IsCanMoveOut can also look backwards.
CombatBoardIndex::Hit CombatBoardIndex::Sweep(int id, int dir) const {
  const Cat& c = m_Cats[static_cast<size_t>(id)];
  const int64_t x0 = c.bounds.XMin(), x1 = c.bounds.XMax();
  const int64_t y0 = c.bounds.YMin(), y1 = c.bounds.YMax();
  int who = -1;
  // Step 1 also covers the cat's own cells: only another cat overlapping it (possible only when
  // cells are shared, or for a leaving cat, whose cells are not in the index) can be there.
  if (!m_Overlaps.empty() || c.leaving) {
    for (int64_t y = y0; y < y1; ++y) {
      for (int64_t x = x0; x < x1; ++x) {
        if (CellHasOther(x, y, id, who)) return {1, who};
      }
    }
  }
  // Each step adds one line of cells in front of the cat; the first line holding another cat
  // is the first step whose swept rectangle meets it.
  const bool alongY = dir == 0 || dir == 2;
  const int64_t lo = alongY ? x0 : y0, hi = alongY ? x1 : y1;
  if (m_DirValid && m_Overlaps.empty()) {
    // Fast path: every cell holds at most one cat, and the walk keeps the tile it is in.
    int64_t curTx = INT64_MIN, curTy = INT64_MIN;
    const int32_t* tile = nullptr;
    for (int step = 1; step <= CombatConst::MaxDetectionBlock; ++step) {
      // The upper edges are exclusive: with y0 = 4 and y1 = 6, step 1 reads row 6 for direction 0
      // and row 3 for direction 2.
      int64_t line = 0;
      switch (dir) {
        case 0: line = y1 - 1 + step; break;
        case 1: line = x1 - 1 + step; break;
        case 2: line = y0 - step; break;
        default: line = x0 - step; break;
      }
      for (int64_t a = lo; a < hi; ++a) {
        const int64_t x = alongY ? a : line, y = alongY ? line : a;
        const int64_t tx = x >> kTileShift, ty = y >> kTileShift;
        if (tx != curTx || ty != curTy) {
          curTx = tx, curTy = ty;
          const int64_t dx = tx - m_DirX0, dy = ty - m_DirY0;
          const int32_t t = (dx < 0 || dy < 0 || dx >= m_DirW || dy >= m_DirH) ? -1 : m_TileDir[static_cast<size_t>(dy * m_DirW + dx)];
          tile = t < 0 ? nullptr : m_Tiles[static_cast<size_t>(t)].data();
        }
        // A missing tile means empty cells, but the walk must go on, as the line may cross into
        // another tile.
        if (tile == nullptr) continue;
        const int32_t v = tile[((y & (kTileSize - 1)) << kTileShift) | (x & (kTileSize - 1))];
        // With m_Overlaps empty no slot holds kMany, so a negative value can only be kEmpty.
        if (v >= 0 && v != id) return {step, v};
      }
    }
    return {0, -1};
  }
  // The same walk through CellHasOther, which copes with shared cells and with a board that has no
  // directory.
  for (int step = 1; step <= CombatConst::MaxDetectionBlock; ++step) {
    int64_t line = 0;
    switch (dir) {
      case 0: line = y1 - 1 + step; break;
      case 1: line = x1 - 1 + step; break;
      case 2: line = y0 - step; break;
      default: line = x0 - step; break;
    }
    for (int64_t a = lo; a < hi; ++a) {
      if (alongY ? CellHasOther(a, line, id, who) : CellHasOther(line, a, id, who)) return {step, who};
    }
  }
  return {0, -1};
}

// Pushes the cat on the front of the blocker's list in constant time. It must not be in a list
// already, so SetResult unlinks it first.
void CombatBoardIndex::Link(int id, int blocker) {
  Cat& c = m_Cats[static_cast<size_t>(id)];
  Cat& b = m_Cats[static_cast<size_t>(blocker)];
  c.blocker = blocker;
  c.depPrev = -1;
  c.depNext = b.depHead;
  if (b.depHead >= 0) m_Cats[static_cast<size_t>(b.depHead)].depPrev = id;
  b.depHead = id;
}

void CombatBoardIndex::Unlink(int id) {
  Cat& c = m_Cats[static_cast<size_t>(id)];
  if (c.blocker < 0) return;
  // A depPrev of -1 marks the head of the list, and then the blocker's depHead has to move on
  // instead.
  if (c.depPrev >= 0) {
    m_Cats[static_cast<size_t>(c.depPrev)].depNext = c.depNext;
  } else {
    m_Cats[static_cast<size_t>(c.blocker)].depHead = c.depNext;
  }
  if (c.depNext >= 0) m_Cats[static_cast<size_t>(c.depNext)].depPrev = c.depPrev;
  c.blocker = c.depPrev = c.depNext = -1;
}

void CombatBoardIndex::SetResult(int id, Hit hit) {
  Cat& c = m_Cats[static_cast<size_t>(id)];
  // The blocker can change while the step stays the same, for instance when one of two cats on the
  // same line leaves, so this comes before the early return.
  if (c.blocker != hit.blocker) {
    Unlink(id);
    if (hit.blocker >= 0) Link(id, hit.blocker);
  }
  if (c.step == hit.step) return;
  if (c.step == 1) --m_FullCount;
  if (c.step == 0) {
    // Swap-remove from the free list.
    const int last = m_FreeCats.back();
    m_FreeCats[static_cast<size_t>(c.freePos)] = last;
    m_Cats[static_cast<size_t>(last)].freePos = c.freePos;
    m_FreeCats.pop_back();
    c.freePos = -1;
  }
  c.step = hit.step;
  if (c.step == 1) ++m_FullCount;
  if (c.step == 0) {
    c.freePos = static_cast<int>(m_FreeCats.size());
    m_FreeCats.push_back(id);
  }
}

// Step -1 counts as neither free nor full blocked, and blocker -1 takes the cat out of its
// blocker's list.
void CombatBoardIndex::Untrack(int id) { SetResult(id, {-1, -1}); }

// Expects the cells of `r` to be in the index already. A cat may be collected more than once,
// which only repeats its retest.
void CombatBoardIndex::CollectWatchers(int self, const RectInt& r) {
  for (int64_t y = r.YMin(); y < r.YMax(); ++y) {
    for (int64_t x = r.XMin(); x < r.XMax(); ++x) {
      // Cats sharing the cell are now blocked at their first step.
      const int32_t here = CellValue(x, y);
      if (here == kMany) {
        for (int id : m_Overlaps.at(PackKey(static_cast<int32_t>(x), static_cast<int32_t>(y)))) {
          if (id != self) m_Scratch.push_back(id);
        }
      }
      // The nearest cat behind the cell in each direction, if it faces the cell, now meets it
      // within its sweep; cats farther back already meet that nearer cat first.
      for (int d = 0; d < 4; ++d) {
        for (int k = 1; k <= CombatConst::MaxDetectionBlock; ++k) {
          // Walks against direction d to find who looks at the cell: for cell (0, 5) and d = 0, k
          // = 3 reads (0, 2), where a cat facing 0 has the cell in its path.
          const int64_t qx = x - int64_t{kDx[d]} * k, qy = y - int64_t{kDy[d]} * k;
          const int32_t v = CellValue(qx, qy);
          if (v == kEmpty) continue;
          if (v >= 0) {
            // Meeting a cell of `self` also ends the walk: that cell lies in `r` too, and its own
            // walk reaches the cats behind it.
            if (v != self && m_Cats[static_cast<size_t>(v)].dir == d) m_Scratch.push_back(v);
          } else {
            const std::vector<int>& ids = m_Overlaps.at(PackKey(static_cast<int32_t>(qx), static_cast<int32_t>(qy)));
            // A shared cell that includes `self` lies in `r`, so its other cats are collected when
            // the loop visits that cell.
            if (!std::binary_search(ids.begin(), ids.end(), self)) {
              for (int id : ids) {
                if (m_Cats[static_cast<size_t>(id)].dir == d) m_Scratch.push_back(id);
              }
            }
          }
          break;
        }
      }
    }
  }
}

// Retest adds nothing to m_Scratch, so the loop is stable. Leaving and removed cats are skipped
// because they must stay untracked.
void CombatBoardIndex::RetestScratch() {
  for (int id : m_Scratch) {
    const Cat& c = m_Cats[static_cast<size_t>(id)];
    if (c.present && !c.leaving) Retest(id);
  }
  m_Scratch.clear();
}

// Callers XOR the term out before changing a field it covers and XOR the new one in afterwards;
// the same term applied twice cancels.
uint64_t CombatBoardIndex::HashTerm(int id) const {
  const Cat& c = m_Cats[static_cast<size_t>(id)];
  uint64_t h = Mix(static_cast<uint64_t>(id));
  h = Mix(h ^ static_cast<uint64_t>(PackKey(c.bounds.x, c.bounds.y)));
  h = Mix(h ^ static_cast<uint64_t>(PackKey(c.bounds.width, c.bounds.height)));
  // Direction and leaving mark share one number from 0 to 7: a leaving cat facing 3 gives 7.
  return Mix(h ^ static_cast<uint64_t>(c.dir * 2 + (c.leaving ? 1 : 0)));
}

int CombatBoardIndex::AddCat(const RectInt& bounds, int dir) {
  if (!CombatTool::IsBoardCat(bounds, dir)) {
    CombatLog::Error("棋盘拒绝了无效的猫: 尺寸须为1到16的正数且方向为0到3");
    return -1;
  }
  const int id = static_cast<int>(m_Cats.size());
  Cat cat;
  cat.bounds = bounds;
  cat.dir = dir;
  cat.present = true;
  m_Cats.push_back(cat);
  ++m_Count;
  m_Hash ^= HashTerm(id);
  // The cells go in before the watchers are collected, since CollectWatchers finds cats sharing a
  // cell by reading the new contents.
  PutCells(id, bounds);
  CollectWatchers(id, bounds);
  m_Scratch.push_back(id);
  RetestScratch();
  return id;
}

bool CombatBoardIndex::MarkLeaving(int id) {
  if (!Contains(id) || IsLeaving(id)) return false;
  Cat& c = m_Cats[static_cast<size_t>(id)];
  m_Hash ^= HashTerm(id);
  TakeCells(id, c.bounds);
  Untrack(id);
  c.leaving = true;
  m_Hash ^= HashTerm(id);
  // Only dependants need a retest: a cat that recorded another blocker on the same line still has
  // it at the same step. The ids are copied out first because retesting relinks the very list
  // being walked.
  for (int d = c.depHead; d >= 0; d = m_Cats[static_cast<size_t>(d)].depNext) m_Scratch.push_back(d);
  RetestScratch();
  return true;
}

bool CombatBoardIndex::RemoveCat(int id) {
  if (!Contains(id)) return false;
  // MarkLeaving releases the cells, links and counters. The entry itself stays in m_Cats, so the
  // ids of other cats do not shift.
  if (!IsLeaving(id)) MarkLeaving(id);
  m_Hash ^= HashTerm(id);
  m_Cats[static_cast<size_t>(id)].present = false;
  --m_Count;
  return true;
}

bool CombatBoardIndex::MoveCat(int id, const RectInt& bounds) {
  if (!Contains(id) || !CombatTool::IsBoardCat(bounds, GetDir(id))) return false;
  Cat& c = m_Cats[static_cast<size_t>(id)];
  m_Hash ^= HashTerm(id);
  // A leaving cat has no cells in the index and blocks nobody, so only its rectangle and hash term
  // change.
  if (c.leaving) {
    c.bounds = bounds;
    m_Hash ^= HashTerm(id);
    return true;
  }
  TakeCells(id, c.bounds);
  // Cats the old position blocked are gathered here, and those the new one may block come from
  // CollectWatchers; both wait until the new cells are in.
  for (int d = c.depHead; d >= 0; d = m_Cats[static_cast<size_t>(d)].depNext) m_Scratch.push_back(d);
  c.bounds = bounds;
  m_Hash ^= HashTerm(id);
  PutCells(id, bounds);
  CollectWatchers(id, bounds);
  m_Scratch.push_back(id);
  RetestScratch();
  return true;
}

bool CombatBoardIndex::SlideCat(int id, int dis) {
  if (!Contains(id)) return false;
  RectInt r = GetBounds(id);
  const int dir = GetDir(id);
  // Worked out in 64 bits so that a slide past the int32 range is refused instead of wrapping. A
  // negative `dis` moves the cat backwards.
  const int64_t x = int64_t{r.x} + int64_t{kDx[dir]} * dis;
  const int64_t y = int64_t{r.y} + int64_t{kDy[dir]} * dis;
  if (!InInt32(x) || !InInt32(y)) return false;
  r.x = static_cast<int32_t>(x);
  r.y = static_cast<int32_t>(y);
  return MoveCat(id, r);
}

bool CombatBoardIndex::TurnCat(int id, int dir) {
  if (!Contains(id) || dir < 0 || dir > 3) return false;
  m_Hash ^= HashTerm(id);
  m_Cats[static_cast<size_t>(id)].dir = dir;
  m_Hash ^= HashTerm(id);
  // The cells stay the same, so no other cat's answer changes.
  if (!IsLeaving(id)) Retest(id);
  return true;
}

CombatMoveOutResult CombatBoardIndex::IsCanMoveOut(int id, bool isReverse) const {
  const Cat& c = m_Cats[static_cast<size_t>(id)];
  // The cached step covers only the forward test of a tracked cat; other cases need a sweep.
  if (!isReverse && !c.leaving) return {c.step == 0, c.step};
  const Hit hit = Sweep(id, isReverse ? CombatTool::GetOppositeDirection(c.dir) : c.dir);
  return {hit.step == 0, hit.step};
}

CombatCatBlockStateEnum CombatBoardIndex::GetBlockState(int id) const {
  const Cat& c = m_Cats[static_cast<size_t>(id)];
  if (c.leaving) return CombatCatBlockStateEnum::None;
  if (c.step == 0) return CombatCatBlockStateEnum::CanMatch;
  return c.step == 1 ? CombatCatBlockStateEnum::FullBlocked : CombatCatBlockStateEnum::CanMove;
}

int CombatBoardIndex::CountBlockedBy(int id) const {
  int n = 0;
  for (int d = m_Cats[static_cast<size_t>(id)].depHead; d >= 0; d = m_Cats[static_cast<size_t>(d)].depNext) ++n;
  return n;
}

int CombatBoardIndex::GetBlocker(int id) const { return m_Cats[static_cast<size_t>(id)].blocker; }

// One pass in any order is enough, since a sweep reads cells and not the results of other cats.
void CombatBoardIndex::RefreshAllBlockStates() {
  for (size_t i = 0; i < m_Cats.size(); ++i) {
    if (m_Cats[i].present && !m_Cats[i].leaving) Retest(static_cast<int>(i));
  }
}

int CombatBoardIndex::GetCatAtCell(int64_t x, int64_t y) const {
  int who = -1;
  // No cat has id -1, so passing it as `self` excludes nobody.
  return CellHasOther(x, y, -1, who) ? who : -1;
}

bool CombatBoardIndex::Contains(int id) const {
  return id >= 0 && static_cast<size_t>(id) < m_Cats.size() && m_Cats[static_cast<size_t>(id)].present;
}

}  // namespace meowt
