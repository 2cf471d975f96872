#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "level_editor/LevelEditorConst.h"
#include "support/LevelEditorFixture.h"

namespace meowt::test {
namespace {

using engine::ScriptedInput;

// Key A turns the next cat; each click on (0, 0) places a cat whose rear-left cell is (0, 0)
// and whose view is drawn by the cat frame; a click on it again removes it.
TEST_F(LevelEditorTest, KeyATurnsTheNextCatAndEachDirectionCoversItsCells) {
  OpenEditor(7);
  struct Case {
    int dir;
    RectInt bounds;
  };
  const Case cases[] = {{0, {0, 0, 1, 2}}, {1, {0, 0, 2, 1}}, {2, {0, -1, 1, 2}}, {3, {-1, 0, 2, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir);
    EXPECT_EQ(ui->GetCurDir(), c.dir);
    EXPECT_FLOAT_EQ(ui->GetCatPreview()->GetRect().GetLocalRotationZ(), -90.0f * static_cast<float>(c.dir));
    ClickCell(0, 0);
    ASSERT_EQ(Cats().size(), 1u);
    EXPECT_EQ(Cats()[0].m_Bounds.ToRectInt(), c.bounds);
    EXPECT_EQ(Cats()[0].m_Dir, c.dir);
    ASSERT_EQ(ui->GetCatItemCount(), 1u);
    const EditorCatItem* view = ui->m_CatItems.begin()->second.Get();
    EXPECT_EQ(view->GetRect().GetAnchoredPosition(), (engine::Vec2{0, 0}));
    EXPECT_FLOAT_EQ(view->GetRect().GetLocalRotationZ(), -90.0f * static_cast<float>(c.dir));
    EXPECT_EQ(ui->m_LabelCatCount->GetText(), "数量:1");
    EXPECT_TRUE(ui->IsDirty());
    ClickCell(0, 0);
    EXPECT_TRUE(Cats().empty());
    EXPECT_EQ(ui->GetCatItemCount(), 0u);
    EXPECT_EQ(ui->m_LabelCatCount->GetText(), "数量:0");
    PressA();
  }
  EXPECT_EQ(ui->GetCurDir(), 0) << "3 wraps to 0";
}

TEST_F(LevelEditorTest, ClickOnACatsSecondCellRemovesItAndAFreeCellTooCloseDoesNothing) {
  OpenEditor(7);
  ClickCell(0, 1);  // facing up: (0, 1) and (0, 2)
  ClickCell(3, 0);
  ASSERT_EQ(Cats().size(), 2u);
  ClickCell(0, 0);  // free, but a cat here would cover (0, 1)
  EXPECT_EQ(Cats().size(), 2u);
  EXPECT_EQ(ui->GetCatItemCount(), 2u);
  ClickCell(0, 2);  // the front cell of the first cat
  ASSERT_EQ(Cats().size(), 1u);
  EXPECT_EQ(Cats()[0].m_Bounds.ToRectInt(), (RectInt{3, 0, 1, 2}));
  EXPECT_EQ(ui->GetCatItemCount(), 1u);
  EXPECT_EQ(ui->m_CatItems.begin()->first, std::make_pair(3, 0));
}

// A cat is refused when a cat in its lane within 100 cells faces it (farther than a cat sees);
// one facing away or in another lane is placed. Refusals say why.
TEST_F(LevelEditorTest, HeadOnPlacementIsRefusedWithinAHundredCells) {
  struct Case {
    const char* name;
    CombatCatData existing;
    int x, y, dir;  // the click and the new cat's direction
    bool placed;
  };
  const Case cases[] = {
      {"down, above an up cat", Cat(0, 0, 1, 2), 0, 10, 2, false},
      {"down, below an up cat (facing away)", Cat(0, 0, 1, 2), 0, -3, 2, true},
      {"down, above in the next column", Cat(0, 0, 1, 2), 1, 10, 2, true},
      {"left, right of a right cat", Cat(0, 0, 2, 1, 1), 8, 0, 3, false},
      {"up, below a down cat", Cat(0, 10, 1, 2, 2), 0, 0, 0, false},
      {"down, 36 cells above an up cat (beyond a cat's sight)", Cat(0, -20, 1, 2), 0, 19, 2, false},
      {"left, 36 cells right of a right cat", Cat(-20, 5, 2, 1, 1), 19, 5, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CombatData level{5, {c.existing}};
    WriteGroup(0, {"", "", "", "", CombatTool::Serialize(level)});
    OpenEditor(5);
    ZoomOutFully();
    PlaceAt(c.x, c.y, c.dir);
    EXPECT_EQ(Cats().size(), c.placed ? 2u : 1u);
    if (c.placed) {
      EXPECT_EQ(SolveLine(), "可解 · 2 步");
    } else {
      EXPECT_NE(Toast().find("迎面"), std::string::npos) << Toast();
    }
    Framework::UIManager::Instance()->CloseUI(ui);
    Step();
  }
}

// The grid only offers cells to click: a cat placed at its edge may reach past it.
TEST_F(LevelEditorTest, CatsMayStickOutOfTheGrid) {
  OpenEditor(3);
  ZoomOutFully();
  ClickCell(19, 19);    // up from the top row: (19, 19) and (19, 20)
  PlaceAt(19, -20, 1);  // right from the right edge: (19, -20) and (20, -20)
  ASSERT_EQ(Cats().size(), 2u);
  EXPECT_EQ(Cats()[0].m_Bounds.ToRectInt(), (RectInt{19, 19, 1, 2}));
  EXPECT_EQ(Cats()[1].m_Bounds.ToRectInt(), (RectInt{19, -20, 2, 1}));
}

// The solver line follows every change: a pinwheel of four cats blocks itself for good.
TEST_F(LevelEditorTest, SolverLineFollowsEveryChange) {
  OpenEditor(9);
  EXPECT_EQ(SolveLine(), "空关卡");
  PlaceAt(0, 0, 1);
  EXPECT_EQ(SolveLine(), "可解 · 1 步");
  PlaceAt(2, 0, 0);
  PlaceAt(2, 2, 3);
  EXPECT_EQ(SolveLine(), "可解 · 3 步");
  EXPECT_EQ(ui->m_LabelSolve->GetColor(), ui->m_SolvedColor);
  PlaceAt(0, 2, 2);
  ASSERT_EQ(Cats().size(), 4u);
  EXPECT_EQ(SolveLine(), "无解");
  EXPECT_EQ(ui->m_LabelSolve->GetColor(), ui->m_UnsolvableColor);
  ClickCell(0, 1);
  EXPECT_EQ(SolveLine(), "可解 · 3 步");
}

// The preview sits on the cell under the pointer, turned like the next cat, tinted where the
// cat may not go; over a cat it gives way to that cat, faded as a click would remove it.
TEST_F(LevelEditorTest, PreviewFollowsThePointer) {
  OpenEditor(4);
  EditorCatItem* preview = ui->GetCatPreview();
  EXPECT_FALSE(preview->GetGameObject()->IsActiveSelf()) << "no pointer yet";
  ScriptedInput::MoveTo(ScriptedInput::GetCenter(*ui->GetGridItem({3, 4})->GetGameObject()));
  Step();
  ASSERT_TRUE(preview->GetGameObject()->IsActiveSelf());
  EXPECT_EQ(preview->GetRect().GetAnchoredPosition(), (engine::Vec2{225, 300}));
  EXPECT_EQ(ui->m_CatPreview->m_Parts.front()->GetColor(), engine::Color::White());
  PressA();
  EXPECT_FLOAT_EQ(preview->GetRect().GetLocalRotationZ(), -90.0f);
  EXPECT_EQ(preview->GetRect().GetAnchoredPosition(), (engine::Vec2{225, 300}));

  ClickCell(5, 4);  // facing right: (5, 4) and (6, 4); the pointer stays there, on the cat
  EXPECT_FALSE(preview->GetGameObject()->IsActiveSelf());
  const EditorCatItem* placed = ui->m_CatItems.begin()->second.Get();
  EXPECT_FLOAT_EQ(placed->m_CanvasGroup->GetAlpha(), ui->m_RemoveAlpha);

  ScriptedInput::MoveTo(ScriptedInput::GetCenter(*ui->GetGridItem({4, 4})->GetGameObject()));
  Step();
  EXPECT_FLOAT_EQ(placed->m_CanvasGroup->GetAlpha(), 1.0f);
  ASSERT_TRUE(preview->GetGameObject()->IsActiveSelf());
  EXPECT_EQ(ui->m_CatPreview->m_Parts.front()->GetColor(), ui->m_RefuseTint) << "it would overlap";

  ScriptedInput::MoveTo(ScriptedInput::GetCenter(*ui->m_BtnSave->GetGameObject()));
  Step();
  EXPECT_FALSE(preview->GetGameObject()->IsActiveSelf()) << "off the grid view";
}

TEST_F(LevelEditorTest, NumberFieldPreviousAndNext) {
  OpenEditor();
  EXPECT_FALSE(ui->GetData());
  ClickCell(0, 0);
  EXPECT_FALSE(ui->GetData()) << "no level, no placing";
  Tap(ui->m_BtnCreate->GetGameObject());
  EXPECT_FALSE(ui->GetData()) << "an empty field opens nothing";
  TypeAndOpen("0");
  EXPECT_FALSE(ui->GetData());
  EXPECT_EQ(ui->m_InputId->GetText(), "") << "a number of 0 or less is cleared";
  TypeAndOpen("2");
  ASSERT_TRUE(ui->GetData());
  EXPECT_EQ(ui->GetData()->m_GameID, 2);
  EXPECT_EQ(ui->m_LabelLevel->GetText(), "第2关");
  Tap(ui->m_BtnBefore->GetGameObject());
  EXPECT_EQ(ui->GetData()->m_GameID, 1);
  EXPECT_EQ(ui->m_InputId->GetText(), "1");
  Tap(ui->m_BtnBefore->GetGameObject());
  EXPECT_EQ(ui->GetData()->m_GameID, 1) << "nothing before level 1";
  Tap(ui->m_BtnAfter->GetGameObject());
  Tap(ui->m_BtnAfter->GetGameObject());
  EXPECT_EQ(ui->GetData()->m_GameID, 3);

  // Unsaved changes: the first step away warns and stays, the second goes.
  PressA(2);
  ClickCell(1, 1);
  EXPECT_TRUE(ui->m_TagDirty->IsActiveSelf());
  Tap(ui->m_BtnAfter->GetGameObject());
  EXPECT_EQ(ui->GetData()->m_GameID, 3);
  EXPECT_EQ(Cats().size(), 1u);
  EXPECT_NE(Toast().find("未保存"), std::string::npos) << Toast();
  Tap(ui->m_BtnAfter->GetGameObject());
  EXPECT_EQ(ui->GetData()->m_GameID, 4);
  EXPECT_TRUE(Cats().empty());
  EXPECT_FALSE(ui->m_TagDirty->IsActiveSelf());
  EXPECT_EQ(ui->GetCurDir(), 0) << "a new level starts facing up";
}

TEST_F(LevelEditorTest, ZoomButtonsStepAndAFittedLevelShowsWhole) {
  // A level spread over 24 x 24 cells is fitted below full size, every cat in view.
  CombatData wide{8, {Cat(-12, -12, 1, 2), Cat(11, 10, 1, 2), Cat(-12, 10, 2, 1, 1), Cat(10, -12, 2, 1, 3)}};
  WriteGroup(0, {"", "", "", "", "", "", "", CombatTool::Serialize(wide)});
  OpenEditor(8);
  EXPECT_LT(ui->GetZoom(), 1.0f);
  const engine::RectTransform& view = ui->m_ScrollView->GetGameObject()->GetRect();
  for (const Vector2Int cell : {Vector2Int{-12, -12}, Vector2Int{11, 11}, Vector2Int{-12, 11}, Vector2Int{11, -12}})
    EXPECT_TRUE(view.ContainsWorldPoint(ScriptedInput::GetCenter(*ui->GetGridItem(cell)->GetGameObject()))) << cell.x << "," << cell.y;
  const float fitted = ui->GetZoom();
  Tap(ui->m_BtnZoomIn->GetGameObject());
  EXPECT_GT(ui->GetZoom(), fitted);
  for (int i = 0; i < 5; ++i) Tap(ui->m_BtnZoomIn->GetGameObject());
  EXPECT_FLOAT_EQ(ui->GetZoom(), 1.0f);
  EXPECT_FALSE(ui->GetGridItem({19, 19})->GetGameObject()->IsActiveSelf()) << "cells far out of view are not drawn";
  // A drag over the cells pans the board and places nothing.
  const engine::Vec2 start = ui->m_CtnBoard->GetRect().GetAnchoredPosition();
  const engine::Vec2 from = ScriptedInput::GetCenter(*ui->m_ScrollView->GetGameObject());
  ScriptedInput::DragFromTo(from, from + engine::Vec2{-300, 200}, 10);
  Step(14);
  const engine::Vec2 moved = ui->m_CtnBoard->GetRect().GetAnchoredPosition() - start;
  EXPECT_LE(moved.x, -299.0f) << "with the drag, then gliding on";
  EXPECT_GE(moved.y, 199.0f);
  EXPECT_EQ(Cats().size(), 4u);
  ZoomOutFully();
  EXPECT_TRUE(ui->GetGridItem({19, 19})->GetGameObject()->IsActiveSelf());
  for (const Vector2Int cell : {Vector2Int{-20, -20}, Vector2Int{19, 19}})
    EXPECT_TRUE(view.ContainsWorldPoint(ScriptedInput::GetCenter(*ui->GetGridItem(cell)->GetGameObject())))
        << "the whole grid fits at the lowest zoom";
  EXPECT_FALSE(ui->GetGridItem({0, 0})->m_LabelPos->GetGameObject()->IsActiveSelf()) << "labels hide when too small";
}

}  // namespace
}  // namespace meowt::test
