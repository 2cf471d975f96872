// Level play on boards that used to go wrong: overlapping or unplayable cats at level start,
// a grab or a shuffle that catches a cat in the middle of a bump.
#include <gtest/gtest.h>

#include "home/LevelLauncher.h"
#include "support/CombatTestFixture.h"

using meowt::test::CombatTest;
using meowt::test::TestCat;
using Table::PropTypeEnum;
using namespace meowt;

TEST_F(CombatTest, OverlappingCatsOfALevelAreSkippedWhenItStarts) {
  StartBoard({{0, 0, 1, 2, 0}, {0, 1, 2, 1, 1}, {4, 0, 1, 2, 0}, {0, 0, 1, 2, 2}});
  ASSERT_EQ(cats().size(), 2u);
  EXPECT_NE(cat(0), nullptr);
  EXPECT_EQ(cat(1), nullptr) << "the later of two overlapping cats is skipped";
  EXPECT_NE(cat(2), nullptr);
  EXPECT_EQ(cat(3), nullptr);
  EXPECT_EQ(logic().m_CatController->m_TotalCatCount, 2);
  TapCat(0);
  EXPECT_EQ(cat(0)->GetMatchState(), CombatCatMatchEnum::Match) << "no hidden cat blocks it";
}

TEST_F(CombatTest, ALevelWithNoPlayableCatGetsTheMissingLevelHandling) {
  // Level 1 holds no cat at all, level 2 only cats the board refuses.
  CombatData empty;
  empty.m_GameID = 1;
  CombatData refused;
  refused.m_GameID = 2;
  refused.m_GameCatDataLists = {{FixRectInt(0, 0, 1, 2), 7}, {FixRectInt(3, 0, 0, 2), 0}};
  CombatDataGroup group;
  group.m_GameDataLists = {CombatTool::Serialize(empty), CombatTool::Serialize(refused)};
  Write("Assets/Levels/CombatLevelDataGroup_0.asset", group.ToText());
  for (int level : {1, 2}) {
    SCOPED_TRACE(level);
    int leaves = 0;
    m_OnLeave = [&leaves] { ++leaves; };
    CombatDataModule::GmLevel(level);
    StartLevel();
    EXPECT_TRUE(cats().empty());
    ASSERT_FALSE(Framework::UIManager::Instance()->GetMessages().empty());
    const int grabs = CombatDataModule::GrabCount();
    PressProp(PropTypeEnum::Grab);
    EXPECT_EQ(CombatDataModule::GrabCount(), grabs) << "no prop is charged on a level that cannot be played";
    RunFor(2.1);
    EXPECT_EQ(leaves, 1);
    EXPECT_NE(logic().m_GameStateEnum, CombatGameStateEnum::GameOver);
    CombatManager::Instance().OnExitGame();
    Step(3);
  }
}

TEST_F(CombatTest, ACatGrabbedDuringAShortBumpIsRemovedByItsFadeWithoutACombo) {
  // Cat 0 bumps into the lying cat after one cell (0.1 s); the grab's fade takes 0.3 s.
  StartBoard({{0, 0, 1, 2, 0}, {0, 3, 2, 1, 3}}, 3, 3);
  TapCat(0);
  PressProp(PropTypeEnum::Grab);
  RunFor(0.15);  // the bump has ended: the cat is still fading
  ASSERT_NE(cat(0), nullptr) << "removed at the end of its bump";
  EXPECT_EQ(cat(0)->GetMoveState(), CombatCatMoveEnum::None);
  EXPECT_GT(ItemOf(cat(0))->m_CanvasGroup->GetAlpha(), 0.0f);
  RunFor(0.25);
  EXPECT_TRUE(cats().empty());
  EXPECT_EQ(logic().m_StatisticsController->m_ComboCount, 0);
  EXPECT_EQ(logic().m_GameStateEnum, CombatGameStateEnum::GameOver);
  EXPECT_EQ(CombatDataModule::GameLevel(), 4) << "won once";
}

TEST_F(CombatTest, AShuffleDuringABumpLeavesTheViewWhereTheLogicIs) {
  // Cat 0 bumps into the lying cat after three cells (0.3 s); the shuffle turns it about
  // (blocked ahead, free behind) while it still slides.
  StartBoard({{0, 0, 1, 2, 0}, {0, 5, 2, 1, 1}});
  TapCat(0);
  RunFor(0.05);
  PressProp(PropTypeEnum::Shuffle);
  ASSERT_EQ(cat(0)->GetDir(), 2);
  RunFor(1.0);
  EXPECT_EQ(cat(0)->GetMoveState(), CombatCatMoveEnum::None);
  EXPECT_EQ(cat(0)->GetPos(), (Vector2Int{0, 4}));
  const engine::RectTransform& rect = ItemOf(cat(0))->m_CtnSelfRect->GetRect();
  EXPECT_FLOAT_EQ(rect.GetAnchoredPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(rect.GetAnchoredPosition().y, 4 * 75.0f) << "the view stops one cell away from the cat's cells";
  EXPECT_FLOAT_EQ(rect.GetLocalRotationZ(), -180.0f);
}

TEST_F(CombatTest, ALevelTheGroupDoesNotHoldIsPassedOverAfterItsToast) {
  WriteLevels({{{0, 0, 1, 2, 0}}, {{0, 0, 1, 2, 0}}, {}, {{0, 0, 1, 2, 0}, {3, 0, 1, 2, 0}}});
  CombatDataModule::GmLevel(3);
  m_OnLeave = [] { LevelLauncher::EnterNextLevel(); };
  StartLevel();
  EXPECT_TRUE(cats().empty());
  ASSERT_FALSE(Framework::UIManager::Instance()->GetMessages().empty());
  RunFor(2.2);
  ASSERT_NE(CombatManager::Instance().GetLogical(), nullptr) << "a blank screen: no level after the toast";
  EXPECT_EQ(cats().size(), 2u) << "level 4 is played";
  EXPECT_EQ(CombatDataModule::GameLevel(), 4);
  EXPECT_EQ(CombatDataModule::GameLevelShow(), 4) << "the shown number is never below the main counter";
}
