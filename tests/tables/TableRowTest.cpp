/*
 * Feeds tab-separated lines to the table row types and checks either the fields that come out or
 * the index of the cell that failed. Cells count from 0, with the identifier at 0. A bad required
 * cell surfaces as a DataTableException thrown from ParseDataRow, which ErrorCell turns into an
 * index. A bad step cell of TableGuide throws nothing and is kept in the row's StepFault instead.
 * Each line is parsed into its own row object, so no case depends on an earlier one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tables/DataTableException.h"
#include "tables/TableDecorate.h"
#include "tables/TableDecorateGroup.h"
#include "tables/TableGlobalParams.h"
#include "tables/TableGuide.h"
#include "tables/TableLevel.h"
#include "tables/TableProp.h"
#include "tables/TableSkin.h"
#include "tables/TableSkinGroup.h"

using namespace Table;

namespace {

// The cell index of the data error that reading `line` into a fresh T raises, or -2 when the
// line reads.
template <class T>
int ErrorCell(const std::string& line) {
  T row;
  try {
    row.ParseDataRow(line);
  } catch (const DataTableException& e) {
    return e.Cell();
  }
  // No case in the rejection table expects -2, so a line that reads when it should be rejected
  // fails its comparison. An exception of another type is not caught here and fails the calling
  // test.
  return -2;
}

// The values within a row differ from one another, so two columns read in the wrong order make a
// comparison fail.
TEST(TableRowTest, EveryRowTypeReadsItsColumnsInOrder) {
  TableDecorate decorate;
  // Eight columns are checked and the line holds nine cells: the surplus last one must not make
  // the row fail.
  decorate.ParseDataRow("3001\tColor\t橘猫\t胖乎乎\t1001\tFALSE\tAssets/i.png\tAssets/c.prefab\textra");
  EXPECT_EQ(decorate.ID, "3001");
  EXPECT_EQ(decorate.DecorateType, DecorateTypeEnum::Color);
  EXPECT_EQ(decorate.DecorateName, "橘猫");
  EXPECT_EQ(decorate.Desc, "胖乎乎");
  EXPECT_EQ(decorate.Group, "1001");
  EXPECT_FALSE(decorate.IsDefault);
  EXPECT_EQ(decorate.IconPath, "Assets/i.png");
  EXPECT_EQ(decorate.ResPath, "Assets/c.prefab");

  TableDecorateGroup group;
  group.ParseDataRow("1001\t初次见面\t述\t3\t3001|4001|5001\t5006\tAssets/g.png");
  EXPECT_EQ(group.DecorateGroupName, "初次见面");
  EXPECT_EQ(group.Num, 3);
  EXPECT_EQ(group.DecArray, (std::vector<std::string>{"3001", "4001", "5001"}));
  EXPECT_EQ(group.Reward, "5006");
  EXPECT_EQ(group.IconPath, "Assets/g.png");

  TableGlobalParams param;
  // The spaces around the number are deliberate: an integer cell reads with blanks on either side.
  param.ParseDataRow("1005\t 10 ");
  EXPECT_EQ(param.m_Param, 10);

  TableGuide guide;
  guide.ParseDataRow("2003\t点一下\t3\t2\ttrue\t300,120");
  EXPECT_EQ(guide.Desc, "点一下");
  EXPECT_EQ(guide.GuideType, 3);
  EXPECT_EQ(guide.Step, 2);
  EXPECT_TRUE(guide.IsContinue);
  EXPECT_EQ(guide.ClickArea, (Vector2Int{300, 120}));

  TableLevel level;
  // The list is out of numeric order on purpose, since the elements must keep the order of the
  // cell.
  level.ParseDataRow("7\t8001\t1007|1002");
  EXPECT_EQ(level.RewardId, 8001);
  EXPECT_EQ(level.SkinGroupArray, (std::vector<int>{1007, 1002}));

  TableProp prop;
  prop.ParseDataRow("1002\t洗牌\tShuffle\tAssets/p.png\tAssets/s.png\t5");
  EXPECT_EQ(prop.Name, "洗牌");
  EXPECT_EQ(prop.PropType, PropTypeEnum::Shuffle);
  EXPECT_EQ(prop.Icon, "Assets/p.png");
  EXPECT_EQ(prop.ShowIcon, "Assets/s.png");
  EXPECT_EQ(prop.ClearCount, 5);

  TableSkin skin;
  skin.ParseDataRow("1004\tAssets/k.png\tAssets/Spine/Cat/CatBoard.prefab\tcalico");
  EXPECT_EQ(skin.IconPath, "Assets/k.png");
  EXPECT_EQ(skin.SpinePath, "Assets/Spine/Cat/CatBoard.prefab");
  EXPECT_EQ(skin.SkinName, "calico");

  TableSkinGroup skinGroup;
  skinGroup.ParseDataRow("1001\t1001|1005|1004");
  EXPECT_EQ(skinGroup.SkinArray, (std::vector<int>{1001, 1005, 1004}));
}

TEST(TableRowTest, CellsReadByTheirColumnReader) {
  TableDecorate byName;
  TableDecorate byNumber;
  byName.ParseDataRow("1001\tBg\tn\td\t\tTrue\ti\tr");
  // The type cell takes an enumerator's name or its number, so "Bg" and "1" must give the same
  // value.
  byNumber.ParseDataRow("1001\t1\tn\td\t\tTrue\ti\tr");
  EXPECT_EQ(byName.DecorateType, DecorateTypeEnum::Bg);
  EXPECT_EQ(byNumber.DecorateType, DecorateTypeEnum::Bg);
  EXPECT_TRUE(byName.IsDefault);

  TableDecorateGroup emptyGroup;
  // The trailing tabs matter: they make cells 4, 5 and 6 present but empty, and a present empty
  // list cell reads as no elements.
  emptyGroup.ParseDataRow("1\tn\td\t0\t\t\t");
  EXPECT_TRUE(emptyGroup.DecArray.empty());
  EXPECT_EQ(emptyGroup.Reward, "");

  TableGuide malformedArea;
  // A click area without a comma falls back to the default vector and does not throw, whereas a
  // line that ends before this cell is rejected at index 5.
  malformedArea.ParseDataRow("1001\td\t1\t1\tFalse\t300x120");
  EXPECT_EQ(malformedArea.ClickArea, Vector2Int{});

  TableLevel noReward;
  noReward.ParseDataRow("3\t0\t1003");
  EXPECT_EQ(noReward.RewardId, 0);
  TableLevel noSkins;
  noSkins.ParseDataRow("3\t-1\t");
  EXPECT_EQ(noSkins.RewardId, -1);
  EXPECT_TRUE(noSkins.SkinGroupArray.empty());
}

// The step cells: read when they read, and a bad one keeps the row (for its place in the chain)
// with the fault located at its cell, so the step is passed rather than the table lost.
TEST(TableRowTest, GuideStepCellsReadOrKeepTheRowWithTheFault) {
  TableGuide full;
  full.ParseDataRow("2010\td\t3\t2\tTrue\t520,200\tShow|Point\thome.play\t2.5\tTrue");
  EXPECT_EQ(full.Action, (std::vector<GuideActionEnum>{GuideActionEnum::Show, GuideActionEnum::Point}));
  EXPECT_EQ(full.Target, "home.play");
  EXPECT_FLOAT_EQ(full.TargetWait, 2.5f);
  EXPECT_TRUE(full.AdvanceFirst);
  EXPECT_FALSE(full.StepFault);

  TableGuide sixCells;
  sixCells.ParseDataRow("1013\td\t4\t1\tTrue\t0,0");
  EXPECT_TRUE(sixCells.Action.empty()) << "a row without step cells does nothing";
  EXPECT_FALSE(sixCells.StepFault);

  struct Case {
    const char* name;
    const char* line;
    int cell;
  };
  // Cells 6 to 9 hold the actions, target, wait and advance flag. A target that is absent and one
  // that is present but empty are both located at 7.
  const Case faults[] = {
      {"unknown action", "1\td\t3\t1\tFalse\t0,0\tPoint|Wave\tx", 6},
      {"empty action between bars", "1\td\t3\t1\tFalse\t0,0\tShow||Text", 6},
      {"point without target", "1\td\t3\t1\tFalse\t0,0\tPoint", 7},
      {"animation without scene", "1\td\t1\t1\tFalse\t0,0\tAnimation\t", 7},
      {"wait not a number", "1\td\t3\t1\tFalse\t0,0\tPoint\tx\tsoon", 8},
      {"negative wait", "1\td\t3\t1\tFalse\t0,0\tPoint\tx\t-2", 8},
      {"advance not a bool", "1\td\t3\t1\tFalse\t0,0\tPoint\tx\t0\tyes", 9},
  };
  for (const Case& c : faults) {
    SCOPED_TRACE(c.name);
    TableGuide row;
    ASSERT_NO_THROW(row.ParseDataRow(c.line));
    EXPECT_EQ(row.ID, "1");
    // This has to be an ASSERT, because the lines below dereference StepFault.
    ASSERT_TRUE(row.StepFault);
    EXPECT_EQ(row.StepFault->Cell(), c.cell);
    EXPECT_NE(std::string(row.StepFault->what()).find("the step is passed"), std::string::npos);
    // Holds even where the action cell itself was good: in "negative wait" Point reads, yet the
    // fault at cell 8 leaves no action behind.
    EXPECT_TRUE(row.Action.empty()) << "nothing of a faulty step is run";
    // Compares addresses: the returned pointer refers to the fault stored inside the row, so it
    // must not outlive the row.
    EXPECT_EQ(row.GetRowFault(), &*row.StepFault);
  }
}

TEST(TableRowTest, RejectedCellsNameTheirIndex) {
  struct Case {
    const char* name;
    int cell;
    int actual;
  };
  // Every line is parsed while this array is built; the loop below only compares. A short line
  // reports the first missing index: seven decorate cells fill 0 to 6, so the error is at 7.
  const Case cases[] = {
      {"decorate type in lower case", 1, ErrorCell<TableDecorate>("1\tbg\tn\td\t\tTrue\ti\tr")},
      {"decorate type out of range", 1, ErrorCell<TableDecorate>("1\t10\tn\td\t\tTrue\ti\tr")},
      {"decorate default not a bool", 5, ErrorCell<TableDecorate>("1\tBg\tn\td\t\t1\ti\tr")},
      {"decorate short by one", 7, ErrorCell<TableDecorate>("1\tBg\tn\td\t\tTrue\ti")},
      {"group count not a number", 3, ErrorCell<TableDecorateGroup>("1\tn\td\tthree\t1|2\t3\ti")},
      {"param empty", 1, ErrorCell<TableGlobalParams>("1001\t")},
      {"param alone", 1, ErrorCell<TableGlobalParams>("1001")},
      {"guide type float", 2, ErrorCell<TableGuide>("1\td\t1.0\t1\tFalse\t0,0")},
      {"guide continue missing", 4, ErrorCell<TableGuide>("1\td\t1\t1\t\t0,0")},
      {"guide without click area", 5, ErrorCell<TableGuide>("1\td\t1\t1\tFalse")},
      {"level reward text", 1, ErrorCell<TableLevel>("1\tnone\t1")},
      {"level skin groups semicolon", 2, ErrorCell<TableLevel>("1\t0\t1;2")},
      {"prop type unknown", 2, ErrorCell<TableProp>("1\tn\tBomb\ti\ts\t3")},
      {"prop count overflow", 5, ErrorCell<TableProp>("1\tn\tClear\ti\ts\t99999999999")},
      {"skin short", 3, ErrorCell<TableSkin>("1\ti\ts")},
      {"skin group empty element", 1, ErrorCell<TableSkinGroup>("1\t1001|")},
      {"an empty line reads no identifier either", 1, ErrorCell<TableSkinGroup>("")},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.cell) << c.name;
}

}  // namespace
