/*
 * Pins the geometry, time text and level lookup of CombatTool and the board scaling of
 * CombatBoardFit with worked numbers. GetPositionAndArea and GetBounds are tested as inverses: a
 * cell rectangle plus a direction becomes an anchor and an area, and these lead back to the same
 * rectangle. Directions 0 to 3 step towards +y, +x, -y and -x. The scale functions turn a board's
 * box into one factor that is limited by the available area, a largest scale and a smallest one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "LogCollector.h"
#include "puzzle/core/CombatBoardFit.h"
#include "puzzle/core/CombatTool.h"

namespace meowt {
namespace {

TEST(CombatTool, FramesOfAOneByTwoCatInEveryDirection) {
  struct Case {
    int dir;
    Vector2Int pos, area;
  };
  const RectInt cat{0, 0, 1, 2};
  // Directions 1 and 3 swap width and height in the area, and directions 1 and 2 put the anchor at
  // y 1, the cat's upper cell.
  const std::vector<Case> cases = {{0, {0, 0}, {1, 2}}, {1, {0, 1}, {2, 1}}, {2, {0, 1}, {1, 2}}, {3, {0, 0}, {2, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("dir " + std::to_string(c.dir));
    const auto [pos, area] = CombatTool::GetPositionAndArea(cat, c.dir);
    EXPECT_EQ(pos, c.pos);
    EXPECT_EQ(area, c.area);
    EXPECT_EQ(CombatTool::GetBounds(pos, c.dir, area), cat);
  }
  // Any other direction code reads as 3 in both tables.
  EXPECT_EQ(CombatTool::GetPositionAndArea(cat, 7), CombatTool::GetPositionAndArea(cat, 3));
  EXPECT_EQ(CombatTool::GetBounds({0, 0}, -1, {2, 1}), CombatTool::GetBounds({0, 0}, 3, {2, 1}));
}

TEST(CombatTool, BoundsOfFramesRoundTripForAllShapes) {
  for (int dir = 0; dir < 4; ++dir) {
    // Sizes that no cat has and negative origins show that the inverse does not depend on the 1 x
    // 2 shape.
    for (const RectInt& r : {RectInt{-3, 5, 1, 2}, RectInt{4, -7, 2, 1}, RectInt{0, 0, 3, 5}, RectInt{-20, 19, 1, 1}}) {
      const auto [pos, area] = CombatTool::GetPositionAndArea(r, dir);
      EXPECT_EQ(CombatTool::GetBounds(pos, dir, area), r) << "dir " << dir;
    }
  }
  // Extreme values fold round instead of overflowing.
  const RectInt edge{2147483647, 2147483647, 2147483647, 2147483647};
  // Direction 2 moves the anchor along y by the height, which takes the sum beyond the int range
  // here. The way back must fold by the same amount to land on the start again.
  const auto [pos, area] = CombatTool::GetPositionAndArea(edge, 2);
  EXPECT_EQ(CombatTool::GetBounds(pos, 2, area), edge);
}

TEST(CombatTool, OverlapIsStrict) {
  struct Case {
    const char* name;
    RectInt a, b;
    bool overlaps;
  };
  // Rectangles overlap only if they share area, so a common edge or corner does not count and
  // neither does a zero-width rectangle. A negative width is normalised first: x 2 with width -2
  // spans 0 to 2 and hits the cell at 0.
  const std::vector<Case> cases = {
      {"shared edge", {0, 0, 1, 2}, {1, 0, 1, 1}, false},
      {"crossing", {0, 0, 1, 2}, {0, 1, 2, 1}, true},
      {"shared corner", {0, 0, 1, 1}, {1, 1, 1, 1}, false},
      {"same rectangle", {3, 3, 2, 1}, {3, 3, 2, 1}, true},
      {"flat rectangle inside another", {0, 0, 3, 3}, {1, 0, 0, 2}, false},
      {"negative width covers cells to the left", {2, 0, -2, 1}, {0, 0, 1, 1}, true},
      {"apart", {0, 0, 1, 2}, {5, 5, 1, 2}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CombatTool::CheckRectIntersection(c.a, c.b), c.overlaps) << c.name;
    // The answer must not depend on the argument order.
    EXPECT_EQ(CombatTool::CheckRectIntersection(c.b, c.a), c.overlaps) << c.name << " (swapped)";
  }
}

TEST(CombatTool, OppositeDirectionAndSweptRectangles) {
  EXPECT_EQ(CombatTool::GetOppositeDirection(0), 2);
  EXPECT_EQ(CombatTool::GetOppositeDirection(1), 3);
  EXPECT_EQ(CombatTool::GetOppositeDirection(2), 0);
  EXPECT_EQ(CombatTool::GetOppositeDirection(3), 1);
  // Codes outside 0 to 3 count as 3 here too, and the opposite of 3 is 1.
  EXPECT_EQ(CombatTool::GetOppositeDirection(-1), 1);
  EXPECT_EQ(CombatTool::GetOppositeDirection(std::numeric_limits<int>::max()), 1);
  const RectInt r{1, 2, 1, 2};
  // The swept rectangle holds the start and the whole path. Three steps along direction 2 move y
  // from 2 to -1 and grow the height from 2 to 5, so the upper edge stays at 4.
  EXPECT_EQ(CombatTool::GetNewRectByDirStep(r, 0, 3), (RectInt{1, 2, 1, 5}));
  EXPECT_EQ(CombatTool::GetNewRectByDirStep(r, 1, 3), (RectInt{1, 2, 4, 2}));
  EXPECT_EQ(CombatTool::GetNewRectByDirStep(r, 2, 3), (RectInt{1, -1, 1, 5}));
  EXPECT_EQ(CombatTool::GetNewRectByDirStep(r, 3, 3), (RectInt{-2, 2, 4, 2}));
  // Only the coordinate along the direction changes: 2 - 14 = -12.
  EXPECT_EQ(CombatTool::GetFinalMovePositionByDis({1, 2}, 2, 14), (Vector2Int{1, -12}));
}

TEST(CombatTool, FormatTimeChinese) {
  struct Case {
    double seconds;
    const char* text;
  };
  // Seconds are cut off, not rounded, and zero parts are left out, so 120 gives minutes alone.
  // Hours do not roll over into days: 86461 seconds read as 24 hours, 1 minute and 1 second.
  // Negative and NaN input counts as zero.
  const std::vector<Case> cases = {
      {0, "0秒"},
      {-5, "0秒"},
      {59.9, "59秒"},
      {61.7, "1分钟1秒"},
      {120, "2分钟"},
      {3600, "1小时"},
      {3725, "1小时2分钟5秒"},
      {0.4, "0秒"},
      {86400 + 61, "24小时1分钟1秒"},
      {std::nan(""), "0秒"},
  };
  for (const Case& c : cases) EXPECT_EQ(CombatTool::FormatTimeChinese(c.seconds), c.text) << c.seconds;
  // The wording for infinity is left open; the call just has to return some text.
  EXPECT_FALSE(CombatTool::FormatTimeChinese(std::numeric_limits<double>::infinity()).empty());
}

TEST(CombatTool, LevelLookupArithmetic) {
  // Level numbers start at 1 and a group holds 100, so level 101 gives (101 - 1) / 100 = 1 and
  // index 0.
  EXPECT_EQ(CombatTool::GetLevelLocation(1), (CombatLevelLocation{0, 0}));
  EXPECT_EQ(CombatTool::GetLevelLocation(70), (CombatLevelLocation{0, 69}));
  EXPECT_EQ(CombatTool::GetLevelLocation(100), (CombatLevelLocation{0, 99}));
  EXPECT_EQ(CombatTool::GetLevelLocation(101), (CombatLevelLocation{1, 0}));
  EXPECT_EQ(CombatTool::GetLevelGroupAddress(0), "Assets/Levels/CombatLevelDataGroup_0.asset");
  EXPECT_EQ(CombatTool::GetLevelGroupAddress(1), "Assets/Levels/CombatLevelDataGroup_1.asset");

  CombatDataGroup group;
  // Level 100 sits in the last slot, index 99; the other slots stay empty on purpose.
  group.m_GameDataLists.assign(100, "");
  group.m_GameDataLists[99] = R"({"m_GameID":100,"m_GameCatDataLists":[]})";
  testing::LogCollector log;
  ASSERT_TRUE(CombatTool::GetLevelFromGroup(group, 100).has_value());
  EXPECT_EQ(CombatTool::GetLevelFromGroup(group, 100)->m_GameID, 100);
  EXPECT_TRUE(log.errors.empty());
  // An empty element, level 0 (index -1) and a number past a short list give no level.
  for (int id : {5, 0, -7}) EXPECT_FALSE(CombatTool::GetLevelFromGroup(group, id).has_value()) << id;
  // Level 50 maps to index 49, which the shortened list no longer has.
  group.m_GameDataLists.resize(10);
  EXPECT_FALSE(CombatTool::GetLevelFromGroup(group, 50).has_value());
  // Each of the four failed lookups logs one error, and the first comes from level 5.
  ASSERT_EQ(log.errors.size(), 4u);
  EXPECT_EQ(log.errors[0], "加载关卡资源失败，关卡id:5");
}

TEST(CombatBoardFit, ScaleFitsTheTurnedBoard) {
  // One 1 x 1 cat: a box of 75 * sqrt(2) on each side, which has room to grow.
  const CombatBoardBox one = CombatBoardFit::CalculateTotalBounds({RectInt{0, 0, 1, 1}});
  EXPECT_NEAR(one.Width(), 75 * std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(one.Height(), 75 * std::sqrt(2.0), 1e-9);
  EXPECT_DOUBLE_EQ(CombatBoardFit::CalculateOptimalScale(one), CombatBoardFit::MaxScale);
  // The width decides: 980 / 2000 = 0.49.
  EXPECT_DOUBLE_EQ(CombatBoardFit::CalculateOptimalScale({0, 0, 2000, 1000}), 0.49);
  // Fitting this width would need 0.049, but the scale does not drop below 0.1.
  EXPECT_DOUBLE_EQ(CombatBoardFit::CalculateOptimalScale({0, 0, 20000, 1000}), 0.1);
  // An empty box has no size to divide by and keeps scale 1.
  EXPECT_DOUBLE_EQ(CombatBoardFit::CalculateOptimalScale({}), 1.0);
  // A zero width sets no limit, so the height alone counts: 1350 / 2700 = 0.5.
  EXPECT_DOUBLE_EQ(CombatBoardFit::CalculateOptimalScale({0, 0, 0, 2700}), 0.5);
  EXPECT_DOUBLE_EQ(CombatBoardFit::CalculateLevelScale({}), 1.0);
}

// A small board grows until a cell is a 48 dp touch target (144 units), never past what fits;
// a board that fits only when shrunk keeps that scale.
TEST(CombatBoardFit, SmallBoardsGrowToATouchTargetAndNoFurther) {
  struct Case {
    const char* name;
    CombatBoardBox box;
    double scale;
  };
  // The first box could grow more than threefold but stops at 144 / 75. The second takes the
  // smaller of 980 / 700 = 1.4 and 1350 / 900 = 1.5.
  const Case cases[] = {
      {"LevelOneSized", {0, 0, 265, 320}, 144.0 / 75},
      {"RoomForSomeGrowth", {0, 0, 700, 900}, 1.4},
      {"FitsAtOne", {0, 0, 980, 1350}, 1.0},
      {"Dense", {0, 0, 1960, 1350}, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double scale = CombatBoardFit::CalculateOptimalScale(c.box);
    EXPECT_DOUBLE_EQ(scale, c.scale);
    // The small tolerance absorbs the rounding of the quotient when it is multiplied back.
    EXPECT_LE(c.box.Width() * scale, CombatBoardFit::AreaWidth + 1e-9);
    EXPECT_LE(c.box.Height() * scale, CombatBoardFit::AreaHeight + 1e-9);
    EXPECT_LE(CombatBoardFit::CellUnits * scale, CombatBoardFit::TouchTargetUnits + 1e-9);
  }
}

}  // namespace
}  // namespace meowt
