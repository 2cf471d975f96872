/*
 * Drives the level editor with clicks and button taps, then checks both the editor's state and the
 * text that reaches the group file. Level n lives in group (n - 1) / 100 at element (n - 1) % 100,
 * and an empty text stands for a level without cats. Tests that need stored levels write the group
 * file before they open the editor, because opening a level reads its element from there. A save
 * writes the element back, and stepping to another level and returning loads it anew.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "level_editor/LevelEditorTool.h"
#include "puzzle/core/CombatSolver.h"
#include "support/LevelEditorFixture.h"

namespace meowt::test {
namespace {

// An upright cat on (0, 0) and (0, 1); level 3's cat lies on (2, 2) and (3, 2). The saved file is
// compared with these as exact text.
const std::string kLevel1 = CombatTool::Serialize(CombatData{1, {{FixRectInt(0, 0, 1, 2), 0}}});
const std::string kLevel3 = CombatTool::Serialize(CombatData{3, {{FixRectInt(2, 2, 2, 1), 1}}});

// Saving rewrites only the level's own element: the group keeps its other levels, grows to
// its 100 elements, and the level reads back from the file as it was saved.
TEST_F(LevelEditorTest, SaveWritesTheLevelTextIntoItsElementOfTheGroupFile) {
  // The level under test sits between two stored ones, so a write to the wrong element would show
  // in a neighbour.
  WriteGroup(0, {kLevel1, "", kLevel3});
  OpenEditor(2);
  EXPECT_TRUE(Cats().empty()) << "an empty element opens as a new level";
  // The first cat faces up on (0, 0) and (0, 1). Key A turns the next to direction 1, so it covers
  // (1, 3) and (2, 3).
  ClickCell(0, 0);
  PressA();
  ClickCell(1, 3);
  const std::vector<CombatCatData> placed = Cats();
  Tap(ui->m_BtnSave->GetGameObject());
  EXPECT_NE(Toast().find("已保存第2关"), std::string::npos) << Toast();
  EXPECT_FALSE(ui->IsDirty());

  const CombatDataGroup group = ReadGroup(0);
  ASSERT_EQ(group.m_GameDataLists.size(), 100u);
  EXPECT_EQ(group.m_GameDataLists[0], kLevel1);
  EXPECT_EQ(group.m_GameDataLists[1], CombatTool::Serialize(CombatData{2, placed}));
  EXPECT_EQ(group.m_GameDataLists[2], kLevel3);
  for (size_t i = 3; i < 100; ++i) EXPECT_EQ(group.m_GameDataLists[i], "") << i;

  // The save left nothing dirty, so one tap is enough to move on. Leaving level 2 and returning
  // makes the editor load it again.
  Tap(ui->m_BtnAfter->GetGameObject());
  EXPECT_EQ(Cats(), CombatTool::Deserialize(kLevel3)->m_GameCatDataLists);
  Tap(ui->m_BtnBefore->GetGameObject());
  EXPECT_EQ(Cats(), placed) << "read back from the file";
}

// Level 100 is the last of group 0, as 99 / 100 = 0 with element 99; level 101 starts group 1, as
// 100 / 100 = 1 with element 0.
TEST_F(LevelEditorTest, LevelsOneHundredAndOneHundredOneGoToTheirGroups) {
  EXPECT_EQ(LevelEditorTool::GetGroupAddress(100), "Assets/Levels/CombatLevelDataGroup_0.asset");
  EXPECT_EQ(LevelEditorTool::GetGroupAddress(101), "Assets/Levels/CombatLevelDataGroup_1.asset");
  OpenEditor(100);
  ClickCell(0, 0);
  Tap(ui->m_BtnSave->GetGameObject());
  Tap(ui->m_BtnAfter->GetGameObject());
  EXPECT_EQ(ui->GetData()->m_GameID, 101);
  ClickCell(2, 0);
  Tap(ui->m_BtnSave->GetGameObject());
  const CombatDataGroup first = ReadGroup(0), second = ReadGroup(1);
  ASSERT_EQ(first.m_GameDataLists.size(), 100u);
  ASSERT_EQ(second.m_GameDataLists.size(), 100u);
  EXPECT_EQ(CombatTool::Deserialize(first.m_GameDataLists[99])->m_GameID, 100);
  EXPECT_EQ(CombatTool::Deserialize(second.m_GameDataLists[0])->m_GameID, 101);
  EXPECT_EQ(CombatTool::Deserialize(second.m_GameDataLists[0])->m_GameCatDataLists, Cats());
}

// A group file that cannot be read is never rewritten: that would lose every level in it.
TEST_F(LevelEditorTest, UnreadableGroupFileIsLeftUntouched) {
  const std::string address = CombatTool::GetLevelGroupAddress(0);
  // The string, array and object are left open, so the text does not parse as JSON.
  Write(address, "{\"m_GameDataLists\": [\"");
  OpenEditor(5);
  EXPECT_NE(Toast().find("损坏"), std::string::npos) << Toast();
  ASSERT_TRUE(ui->GetData());
  ClickCell(0, 0);
  Tap(ui->m_BtnSave->GetGameObject());
  EXPECT_NE(Toast().find("未保存"), std::string::npos) << Toast();
  // The refused save must keep the level dirty, or the placed cat would pass for stored.
  EXPECT_TRUE(ui->IsDirty());
  EXPECT_EQ(ReadAsset(address), "{\"m_GameDataLists\": [\"");
}

TEST_F(LevelEditorTest, SavingALevelWithoutCatsEmptiesItsElement) {
  WriteGroup(0, {kLevel1, kLevel3});
  OpenEditor(1);
  // (0, 1) is the second cell of the stored cat, so this click removes it and places none.
  ClickCell(0, 1);
  EXPECT_TRUE(Cats().empty());
  Tap(ui->m_BtnSave->GetGameObject());
  const CombatDataGroup group = ReadGroup(0);
  EXPECT_EQ(group.m_GameDataLists[0], "");
  EXPECT_EQ(group.m_GameDataLists[1], kLevel3);
}

// A shipped level opens by number with a view per cat at its frame and the solver's count.
TEST_F(LevelEditorTest, OpensAnExistingLevelFromTheGroupFile) {
  CopyShipped(CombatTool::GetLevelGroupAddress(0));
  OpenEditor();
  TypeAndOpen("12");
  ASSERT_TRUE(ui->GetData());
  const CombatDataGroup shipped = ReadGroup(0);
  const CombatData want = *CombatTool::Deserialize(shipped.m_GameDataLists[11]);
  EXPECT_EQ(*ui->GetData(), want);
  EXPECT_FALSE(ui->IsDirty());
  EXPECT_EQ(ui->GetCatItemCount(), want.m_GameCatDataLists.size());
  EXPECT_EQ(ui->m_LabelCatCount->GetText(), fmt::format("数量:{0}", want.m_GameCatDataLists.size()));
  const CombatSolveResult solve = CombatSolver::Solve(want.m_GameCatDataLists, {});
  ASSERT_EQ(solve.verdict, CombatSolveResult::Verdict::Solved);
  EXPECT_EQ(SolveLine(), fmt::format("可解 · {0} 步", solve.taps.size()));
  // Cell positions are scaled by 75 units a cell: (3, 4) would be at (225, 300).
  for (const auto& [key, ref] : ui->m_CatItems) {
    const auto [pos, area] = CombatTool::GetPositionAndArea(ref->GetCatData().m_Bounds.ToRectInt(), ref->GetCatData().m_Dir);
    EXPECT_EQ(ref->GetRect().GetAnchoredPosition(), (engine::Vec2{pos.x * 75.0f, pos.y * 75.0f}));
  }
}

TEST_F(LevelEditorTest, BrokenOrMisnumberedLevelTextsOpenSafely) {
  // The first text is valid JSON with a word where a number belongs; the second claims level 7 but
  // sits in level 2's element.
  WriteGroup(0, {"{\"m_GameID\": \"one\"}", CombatTool::Serialize(CombatData{7, {{FixRectInt(0, 0, 1, 2), 0}}})});
  OpenEditor(1);
  EXPECT_NE(Toast().find("无法读取"), std::string::npos) << Toast();
  ASSERT_TRUE(ui->GetData());
  EXPECT_TRUE(Cats().empty());
  Tap(ui->m_BtnAfter->GetGameObject());
  EXPECT_EQ(ui->GetData()->m_GameID, 2) << "the element's place gives the number";
  EXPECT_EQ(Cats().size(), 1u);
}

// Two stored cats with the same corner each get a view, and clicks remove them one by one.
TEST_F(LevelEditorTest, OverlappingStoredCatsAreRemovedOneByOne) {
  // The cats cover (0, 0), (0, 1) and (0, 0), (1, 0). Views are keyed by corner, so both share one
  // key and neither may replace the other.
  WriteGroup(0, {CombatTool::Serialize(CombatData{1, {{FixRectInt(0, 0, 1, 2), 0}, {FixRectInt(0, 0, 2, 1), 1}}})});
  OpenEditor(1);
  EXPECT_EQ(ui->GetCatItemCount(), 2u);
  // Both cats cover this cell; the one stored first goes, and its own view with it.
  ClickCell(0, 0);
  ASSERT_EQ(Cats().size(), 1u);
  EXPECT_EQ(Cats()[0].m_Dir, 1);
  EXPECT_EQ(ui->GetCatItemCount(), 1u);
  EXPECT_EQ(ui->m_CatItems.begin()->second->GetCatData(), Cats()[0]);
  ClickCell(1, 0);
  EXPECT_TRUE(Cats().empty());
  EXPECT_EQ(ui->GetCatItemCount(), 0u);
}

}  // namespace
}  // namespace meowt::test
