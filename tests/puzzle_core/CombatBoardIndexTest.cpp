/*
 * Sends the same calls to two board implementations, CombatBoardRule and CombatBoardIndex, and
 * expects the same answers from both. Hand-written scenarios fix what those answers must be; then
 * 2,000 seeded random boards are changed in rounds and compared cat by cat. The two boards have
 * only the cat ids in common, so adds, moves, turns and removals must reach both in the same
 * order. Two further tests cover how the dead end follows changes and which cats are refused for
 * their size, direction or coordinates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardSamples.h"
#include "puzzle/core/CombatBoardIndex.h"
#include "puzzle/core/CombatBoardRule.h"
#include "puzzle/core/CombatConst.h"
#include "puzzle/core/CombatLog.h"

namespace meowt {
namespace {

using State = CombatCatBlockStateEnum;

// One hand-made board with its expected answers. Ids are taken to run from 0 in the order of
// `cats`, so `leaving` and `probe` are positions in that list.
struct Scenario {
  std::string name;
  std::vector<CombatCatData> cats;
  std::vector<int> leaving;
  int probe;  // the cat whose answer is checked
  // {free, step}: step is the distance from the cat's front to the first obstacle, 1 for the
  // adjoining cell, and 0 when the way is free.
  CombatMoveOutResult forward;
  // Looks from the rear instead, so a neighbour at the back gives {false, 1} while `forward` can
  // still be free.
  CombatMoveOutResult reverse;
  State state;
  // Concerns the whole board, not just the probe: one cat that is not FullBlocked keeps it false.
  bool deadEnd;
};

// A vertical 1 x 2 cat at (x, y) facing `dir`.
CombatCatData Cat(int x, int y, int dir, int w = 1, int h = 2) { return {FixRectInt(x, y, w, h), dir}; }

// The step numbers follow from the cells: a 1 x 2 cat at (0, 0) facing 0 covers y 0 and 1, so y 2
// is step 1. An obstacle at y 21 is thus step 20 and one at y 31 step 30, while y 32 lies past the
// last cell looked at and the cat counts as free.
std::vector<Scenario> Scenarios() {
  return {
      {"cat directly ahead is FullBlocked", {Cat(0, 0, 0), Cat(0, 2, 1, 2, 1)}, {}, 0, {false, 1}, {true, 0}, State::FullBlocked, false},
      {"obstacle three cells ahead is step 4", {Cat(0, 0, 0), Cat(0, 5, 1, 2, 1)}, {}, 0, {false, 4}, {true, 0}, State::CanMove, false},
      {"obstacle in the 20th cell ahead is step 20",
       {Cat(0, 0, 0), Cat(0, 21, 1, 2, 1)},
       {},
       0,
       {false, 20},
       {true, 0},
       State::CanMove,
       false},
      {"obstacle in the 30th cell ahead is still seen",
       {Cat(0, 0, 0), Cat(0, 31, 1, 2, 1)},
       {},
       0,
       {false, 30},
       {true, 0},
       State::CanMove,
       false},
      {"obstacle in the 31st cell ahead is out of sight",
       {Cat(0, 0, 0), Cat(0, 32, 1, 2, 1)},
       {},
       0,
       {true, 0},
       {true, 0},
       State::CanMatch,
       false},
      {"head to head both FullBlocked: dead end", {Cat(0, 0, 0), Cat(0, 2, 2)}, {}, 1, {false, 1}, {true, 0}, State::FullBlocked, true},
      {"facing away from a neighbour at its back", {Cat(0, 0, 0), Cat(0, -2, 3)}, {}, 0, {true, 0}, {false, 1}, State::CanMatch, false},
      {"leaving cat is no obstacle", {Cat(0, 0, 0), Cat(0, 2, 1, 2, 1)}, {1}, 0, {true, 0}, {true, 0}, State::CanMatch, false},
      {"leaving cat has state None and blocks the dead end",
       {Cat(0, 0, 0), Cat(0, 2, 2), Cat(5, 5, 0)},
       {2},
       2,
       {true, 0},
       {true, 0},
       State::None,
       false},
      {"edge contact beside the lane does not block", {Cat(0, 0, 0), Cat(1, 2, 0)}, {}, 0, {true, 0}, {true, 0}, State::CanMatch, false},
      {"a sideways cat sweeps both its cells",
       {Cat(0, 0, 1, 1, 2), Cat(3, 1, 0, 1, 1)},
       {},
       0,
       {false, 3},
       {true, 0},
       State::CanMove,
       false},
      {"an overlapping cat blocks at step 1", {Cat(0, 0, 0), Cat(0, 1, 3, 1, 1)}, {}, 0, {false, 1}, {false, 1}, State::FullBlocked, true},
  };
}

template <class Board>
void CheckScenario(const Scenario& s) {
  Board board;
  for (const CombatCatData& c : s.cats) ASSERT_GE(board.AddCat(c.m_Bounds.ToRectInt(), c.m_Dir), 0);
  for (int id : s.leaving) board.MarkLeaving(id);
  EXPECT_EQ(board.IsCanMoveOut(s.probe, false), s.forward);
  EXPECT_EQ(board.IsCanMoveOut(s.probe, true), s.reverse);
  EXPECT_EQ(board.GetBlockState(s.probe), s.state);
  EXPECT_EQ(board.IsDeadEnd(), s.deadEnd);
}

// The random test only compares the two boards, so a mistake common to both would pass there. Here
// each is held to written answers.
TEST(CombatBoardIndex, RuleScenariosAgreeForRuleAndIndex) {
  for (const Scenario& s : Scenarios()) {
    SCOPED_TRACE(s.name);
    CheckScenario<CombatBoardRule>(s);
    CheckScenario<CombatBoardIndex>(s);
  }
}

// Compares every cat's answers between the two implementations.
void ExpectSameAnswers(const CombatBoardRule& rule, const CombatBoardIndex& index, const std::string& where) {
  // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
  // the test as well.
  ASSERT_EQ(rule.GetCatCount(), index.GetCatCount()) << where;
  ASSERT_EQ(rule.IsDeadEnd(), index.IsDeadEnd()) << where;
  int free = 0;
  for (int id = 0; id < rule.GetIdLimit(); ++id) {
    // Removed cats leave gaps below the id limit; both boards must have the same gaps before a
    // cat's answers can be asked for.
    ASSERT_EQ(rule.Contains(id), index.Contains(id)) << where;
    if (!rule.Contains(id)) continue;
    ASSERT_EQ(rule.IsCanMoveOut(id, false), index.IsCanMoveOut(id, false)) << where << " cat " << id;
    ASSERT_EQ(rule.IsCanMoveOut(id, true), index.IsCanMoveOut(id, true)) << where << " cat " << id << " reversed";
    ASSERT_EQ(rule.GetBlockState(id), index.GetBlockState(id)) << where << " cat " << id;
    free += index.GetBlockState(id) == State::CanMatch;
  }
  // Checks the index's own list of free cats against a count of CanMatch states, so a stale or
  // missing entry shows up.
  ASSERT_EQ(free, static_cast<int>(index.GetFreeCats().size())) << where;
}

// Plays random changes on both boards the way the game's controllers would: taps (a free cat
// is marked leaving, runs 14 cells and is removed later; a blocked one slides), half-turns,
// removals, and on overlapping boards arbitrary jumps.
void PlayRandomChanges(CombatRandom& random, CombatBoardRule& rule, CombatBoardIndex& index, int changes, bool jumps,
                       std::vector<int>& running) {
  // The count must stay above zero, or the search below for an id still on the board would never
  // end.
  for (int n = 0; n < changes && index.GetCatCount() > 0; ++n) {
    int id = random.Range(0, index.GetIdLimit());
    while (!index.Contains(id)) id = (id + 1) % index.GetIdLimit();
    // 0 to 5 is a tap, 6 and 7 a turn, 8 the removal of a running cat, 9 a jump or a plain
    // removal. Cases fall through: a tap on a leaving cat becomes a turn, and 8 with nothing
    // running acts like 9.
    const int kind = random.Range(0, 10);
    if (kind < 6 && !index.IsLeaving(id)) {
      // The rule alone decides what the tap does, and both boards then get the identical change.
      const CombatMoveOutResult r = rule.IsCanMoveOut(id, false);
      if (r.free) {
        rule.MarkLeaving(id);
        index.MarkLeaving(id);
        RectInt away = index.GetBounds(id);
        const int dir = index.GetDir(id);
        // Directions are 0 for +y, 1 for +x, 2 for -y and 3 for -x.
        away.x += dir == 1 ? 14 : dir == 3 ? -14 : 0;
        away.y += dir == 0 ? 14 : dir == 2 ? -14 : 0;
        rule.MoveCat(id, away);
        index.MoveCat(id, away);
        running.push_back(id);
      } else if (r.step > 1) {
        RectInt to = index.GetBounds(id);
        // Step 4 means three empty cells, so the cat moves 3 and stops touching the obstacle. Step
        // 1 changes nothing.
        const int dir = index.GetDir(id), dis = r.step - 1;
        to.x += dir == 1 ? dis : dir == 3 ? -dis : 0;
        to.y += dir == 0 ? dis : dir == 2 ? -dis : 0;
        rule.MoveCat(id, to);
        index.MoveCat(id, to);
      }
    } else if (kind < 8) {
      // Adds a half-turn or a quarter-turn, modulo 4: direction 3 becomes 1 or 0.
      const int dir = (index.GetDir(id) + (random.Chance(1, 2) ? 2 : 1)) % 4;
      rule.TurnCat(id, dir);
      index.TurnCat(id, dir);
    } else if (kind < 9 && !running.empty()) {
      // Picks from the running cats, not `id`, so they go in a different order from the one they
      // left in.
      const size_t at = static_cast<size_t>(random.Range(0, static_cast<int>(running.size())));
      rule.RemoveCat(running[at]);
      index.RemoveCat(running[at]);
      running.erase(running.begin() + static_cast<long>(at));
    } else if (jumps) {
      RectInt to = index.GetBounds(id);
      to.x += random.Range(-4, 5);
      to.y += random.Range(-4, 5);
      rule.MoveCat(id, to);
      index.MoveCat(id, to);
    } else if (!index.IsLeaving(id)) {
      // A leaving cat is spared here because its id is still in `running` and would be removed a
      // second time later.
      rule.RemoveCat(id);
      index.RemoveCat(id);
    }
  }
}

TEST(CombatBoardIndex, AgreesWithTheRuleOnRandomBoards) {
  CombatRandom random(20240611);
  int boards = 0, largest = 0;
  for (int b = 0; b < 2000; ++b) {
    // Mostly small boards, every 20th of a few hundred cats, every 400th of 1,000 to 3,000
    // cats (the largest one exactly 3,000); the rule's cost grows with the square of the count.
    int count = random.Range(10, 40);
    // Later lines override earlier ones, so board 0, which meets both conditions, gets 3,000 cats.
    // Overlapping boards have b ending in 7, match neither condition and keep 10 to 39 cats.
    if (b % 20 == 0) count = random.Range(60, 300);
    if (b % 400 == 0) count = b == 0 ? 3000 : random.Range(1000, 3001);
    const bool overlapping = b % 10 == 7;
    std::vector<CombatCatData> cats = overlapping ? testing::MakeOverlappingBoard(random, count) : testing::MakeDenseBoard(random, count);
    CombatBoardRule rule;
    CombatBoardIndex index;
    for (const CombatCatData& c : cats) {
      // Later calls pass one id to both boards, so the ids must match from the start.
      ASSERT_EQ(rule.AddCat(c.m_Bounds.ToRectInt(), c.m_Dir), index.AddCat(c.m_Bounds.ToRectInt(), c.m_Dir));
    }
    const std::string where = "board " + std::to_string(b) + " (" + std::to_string(count) + " cats)";
    ASSERT_NO_FATAL_FAILURE(ExpectSameAnswers(rule, index, where + " at start"));
    // Small boards are compared after every change, large ones after batches.
    const int rounds = count > 300 ? 1 : 4;
    // A board of 20 cats gets four rounds of 2 changes, one of 3,000 a single round of 1,500.
    const int perRound = count > 300 ? count / 2 : std::max(1, count / 8);
    // Outlives the rounds, so a cat that ran off in one round can be removed in a later one.
    std::vector<int> running;
    for (int round = 0; round < rounds; ++round) {
      PlayRandomChanges(random, rule, index, perRound, overlapping, running);
      ASSERT_NO_FATAL_FAILURE(ExpectSameAnswers(rule, index, where + " round " + std::to_string(round)));
    }
    // The incremental upkeep must equal a full refresh.
    CombatBoardIndex refreshed = index;
    refreshed.RefreshAllBlockStates();
    ASSERT_EQ(refreshed.IsDeadEnd(), index.IsDeadEnd());
    ASSERT_EQ(refreshed.GetFullBlockedCount(), index.GetFullBlockedCount());
    ++boards;
    largest = std::max(largest, count);
  }
  EXPECT_EQ(largest, 3000);
  EXPECT_EQ(boards, 2000);
}

TEST(CombatBoardIndex, DeadEndFollowsRemovalsAndMoves) {
  // Two head-on pairs plus a free cat: the dead end appears once the free cat is gone.
  CombatBoardIndex index;
  index.AddCat({0, 0, 1, 2}, 0);
  index.AddCat({0, 2, 1, 2}, 2);
  index.AddCat({5, 0, 1, 2}, 0);
  index.AddCat({5, 2, 1, 2}, 2);
  const int free = index.AddCat({10, 0, 1, 2}, 1);
  EXPECT_FALSE(index.IsDeadEnd());
  index.MarkLeaving(free);
  EXPECT_FALSE(index.IsDeadEnd()) << "a leaving cat is still on the list and not FullBlocked";
  index.RemoveCat(free);
  EXPECT_TRUE(index.IsDeadEnd());
  // Turning one cat of a pair about frees it; the dead end is gone at once.
  index.TurnCat(0, 2);
  // The other three cats are still FullBlocked; a single cat that can leave is enough.
  EXPECT_FALSE(index.IsDeadEnd());
  EXPECT_EQ(index.GetBlockState(0), State::CanMatch);
}

TEST(CombatBoardIndex, RefusesCatsItCannotIndex) {
  std::vector<std::string> logged;
  // The sink writes to a local vector, so it has to be reset before this test returns.
  CombatLog::SetSink([&](CombatLogLevel, std::string_view text) { logged.emplace_back(text); });
  CombatBoardIndex index;
  CombatBoardRule rule;
  // In order: zero width, negative width, directions 4 and -1, a right edge past the int32
  // maximum, and a height of 17.
  const std::vector<std::pair<RectInt, int>> refused = {{{0, 0, 0, 2}, 0},  {{0, 0, -1, 2}, 0},         {{0, 0, 1, 2}, 4},
                                                        {{0, 0, 1, 2}, -1}, {{2147483647, 0, 2, 1}, 1}, {{0, 0, 1, 17}, 0}};
  for (const auto& [rect, dir] : refused) {
    EXPECT_EQ(index.AddCat(rect, dir), -1);
    EXPECT_EQ(rule.AddCat(rect, dir), -1);
  }
  CombatLog::SetSink(nullptr);
  // One log line per refusal from each board: 6 cats give 12 lines.
  EXPECT_EQ(logged.size(), 2 * refused.size());
  EXPECT_EQ(index.GetCatCount(), 0);
  // Cats at the very ends of the int32 range still sweep without wrapping round.
  const int high = index.AddCat({2147483646, 0, 1, 1}, 1);
  const int low = index.AddCat({-2147483647 - 1, 0, 1, 1}, 3);
  EXPECT_EQ(index.GetBlockState(high), State::CanMatch);
  EXPECT_EQ(index.GetBlockState(low), State::CanMatch);
  // A move is held to the same coordinate limit as an add: x 2147483647 with width 2 would end
  // past int32.
  EXPECT_FALSE(index.MoveCat(high, {2147483647, 0, 2, 1}));
}

}  // namespace
}  // namespace meowt
