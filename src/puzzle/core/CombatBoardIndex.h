#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "puzzle/core/CombatCatBlockStateEnum.h"
#include "puzzle/core/CombatMoveOutResult.h"
#include "puzzle/core/RectInt.h"

namespace meowt {

// The board's cell index. It answers the way-out test and the block states with exactly the
// results of the rule (first blocked step within 30 cells, leaving cats skipped; see
// CombatBoardRule) by reading only the line of cells that enters the sweep at each step, and it
// keeps every cat's forward block state, its blocker and the dead-end verdict current as cats
// are added, moved, turned, marked leaving or removed: each change re-tests only the cats that
// were blocked by the changed cat or that look through its new cells.
//
// The level's cat controller owns one index per level: it adds the cats in list order when the
// level starts (ids are then 0, 1, 2, ... in list order), forwards each slide (MoveCat), half-turn
// (TurnCat), start of leaving (MarkLeaving) and removal (RemoveCat), and reads block states and
// IsDeadEnd() whenever it needs them; every answer reflects all calls made so far. Copying an
// index copies the whole board (the solver does this to branch).
class CombatBoardIndex {
public:
  // Puts a cat on the board and gives its id (ids count up from 0 and are never reused); -1,
  // with a log line, for a rectangle that CombatTool::IsBoardCat refuses.
  int AddCat(const RectInt& bounds, int dir);
  // Takes a cat off the board for good (after its leave or fade ends); false for an unknown id.
  bool RemoveCat(int id);
  // Gives a cat its new rectangle at once (a slide, or a leaving cat's run); false for an
  // unknown id or a refused rectangle.
  bool MoveCat(int id, const RectInt& bounds);
  // Moves a cat `dis` cells forward in the direction it faces.
  bool SlideCat(int id, int dis);
  // Turns a cat to face `dir` (0 to 3) in place; false for an unknown id or direction.
  bool TurnCat(int id, int dir);
  // Marks a cat as leaving: from now on it is no obstacle and its block state is None; false
  // for an unknown id or a cat already leaving.
  bool MarkLeaving(int id);

  // The way-out test of one cat, forwards or (isReverse) backwards; a leaving cat is tested
  // too, against the cats that are not leaving.
  CombatMoveOutResult IsCanMoveOut(int id, bool isReverse) const;
  // The cat's current block state (None for a leaving cat).
  CombatCatBlockStateEnum GetBlockState(int id) const;
  // The id of a cat at the first blocked line ahead of a blocked, non-leaving cat; -1 otherwise.
  int GetBlocker(int id) const;
  // Number of non-leaving cats whose recorded blocker is this cat.
  int CountBlockedBy(int id) const;
  // Whether the board has cats and every one of them is FullBlocked; kept current, O(1).
  bool IsDeadEnd() const { return m_Count > 0 && m_FullCount == m_Count; }
  // Re-tests every cat from scratch, as the dead-end check does after a bump; the incremental
  // upkeep makes this unnecessary, but it is the full check the benchmarks compare.
  void RefreshAllBlockStates();

  // The non-leaving cats whose block state is CanMatch, in no particular order.
  std::span<const int> GetFreeCats() const { return m_FreeCats; }
  // The id of a non-leaving cat covering cell (x, y), or -1 (the lowest id where cats overlap).
  int GetCatAtCell(int64_t x, int64_t y) const;
  // Whether `id` names a cat still on the board (leaving or not).
  bool Contains(int id) const;
  // Whether the cat is marked leaving.
  bool IsLeaving(int id) const { return m_Cats[static_cast<size_t>(id)].leaving; }
  // The cat's rectangle.
  const RectInt& GetBounds(int id) const { return m_Cats[static_cast<size_t>(id)].bounds; }
  // The cat's direction.
  int GetDir(int id) const { return m_Cats[static_cast<size_t>(id)].dir; }
  // Number of cats on the board, leaving ones included.
  int GetCatCount() const { return m_Count; }
  // Number of non-leaving cats that are FullBlocked.
  int GetFullBlockedCount() const { return m_FullCount; }
  // One more than the largest id handed out so far.
  int GetIdLimit() const { return static_cast<int>(m_Cats.size()); }
  // A hash of the cats on the board with their rectangles, directions and leaving marks; equal
  // boards have equal hashes whatever the order of the calls that built them.
  uint64_t GetStateHash() const { return m_Hash; }

private:
  static constexpr int kTileShift = 5;
  static constexpr int kTileSize = 1 << kTileShift;
  static constexpr int32_t kEmpty = -1;
  static constexpr int32_t kMany = -2;  // more than one cat on the cell: see m_Overlaps

  struct Cat {
    RectInt bounds;
    int dir = 0;
    bool present = false;
    bool leaving = false;
    int step = -1;     // cached forward result: 0 free, 1..30 blocked, -1 not tracked
    int blocker = -1;  // a cat on the first blocked line, -1 when none
    int depHead = -1;  // first cat whose blocker is this one
    int depPrev = -1;  // neighbours in the blocker's dependant list
    int depNext = -1;
    int freePos = -1;  // position in m_FreeCats, -1 when not free
  };
  struct Hit {
    int step;
    int blocker;
  };
  using Tile = std::array<int32_t, kTileSize * kTileSize>;

  // Reads one cell (kEmpty outside every tile and outside the int32 range).
  int32_t CellValue(int64_t x, int64_t y) const;
  // The cell's slot, creating its tile if needed.
  int32_t& CellSlot(int32_t x, int32_t y);
  // Whether the cell holds a cat other than `self`; sets `who` to one such cat.
  bool CellHasOther(int64_t x, int64_t y, int self, int& who) const;
  void PutCells(int id, const RectInt& r);
  void TakeCells(int id, const RectInt& r);
  // The first blocked step of `id` facing `dir` over the current cells.
  Hit Sweep(int id, int dir) const;
  // Stores a fresh forward result for a tracked cat and keeps the lists and counters in step.
  void SetResult(int id, Hit hit);
  void Untrack(int id);
  void Retest(int id) { SetResult(id, Sweep(id, m_Cats[static_cast<size_t>(id)].dir)); }
  void Link(int id, int blocker);
  void Unlink(int id);
  // Appends to m_Scratch every cat whose sweep may now meet a cell of `r` (owner `self`).
  void CollectWatchers(int self, const RectInt& r);
  void RetestScratch();
  uint64_t HashTerm(int id) const;

  // Enters a new tile in m_TileDir, growing it when the tile lies outside, unless it would then
  // take more than kMaxDirTiles (the index then reads tiles through m_TileOf).
  void PlaceTileInDirectory(int64_t tx, int64_t ty, int32_t tile);

  static constexpr int64_t kMaxDirTiles = 1 << 16;

  std::vector<Cat> m_Cats;
  std::vector<Tile> m_Tiles;
  std::unordered_map<int64_t, int32_t> m_TileOf;
  // A dense directory of tile numbers over the tiles' bounding range, so that reading a cell
  // costs two array reads; boards spread too wide for it fall back to m_TileOf.
  std::vector<int32_t> m_TileDir;
  int32_t m_DirX0 = 0, m_DirY0 = 0, m_DirW = 0, m_DirH = 0;
  bool m_DirValid = true;
  std::unordered_map<int64_t, std::vector<int>> m_Overlaps;  // cat ids of shared cells, sorted
  std::vector<int> m_FreeCats;
  std::vector<int> m_Scratch;
  int m_Count = 0;
  int m_FullCount = 0;
  uint64_t m_Hash = 0;
};

}  // namespace meowt
