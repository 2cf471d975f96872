/*
 * Plays levels in simulated time: a test lays out cats, taps them or presses buttons, runs the
 * clock, then compares the logic's state, the view and the saved counters. The waits follow from
 * the slide speed: a free cat covers 14 cells in 1.4 s, so 1.45 or 1.5 s after a tap it is gone,
 * and if it was the last one the level is won. Settings that a level reads as it starts, such as
 * the tutorial flag, are put in place before StartBoard. Further tests run recorded replays, solve
 * the shipped levels without a screen, use the GM panels and check what a won decoration leaves in
 * the store.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <algorithm>
#include "decoration/DecorateDataModule.h"
#include "decoration/DecorateFunc.h"
#include "decoration/RedPointDataModule.h"
#include "dev/CombatGmUI.h"
#include "dev/CombatReplayPlayer.h"
#include "dev/DecorateGmUI.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputQueue.h"
#include "framework/ui/UIPath.h"
#include "home/LevelLauncher.h"
#include "platform/ads/AdConst.h"
#include "platform/ads/GameAdManager.h"
#include "player/PlayerDataModule.h"
#include "puzzle/CombatBlockInstance.h"
#include "puzzle/core/CombatConst.h"
#include "puzzle/core/CombatSolver.h"
#include "puzzle_view/CombatAdPropDialog.h"
#include "puzzle_view/CombatBlockItem.h"
#include "puzzle_view/CombatPauseDialog.h"
#include "puzzle_view/CombatSpineCatMono.h"
#include "puzzle_view/CombatSuccessDialog.h"
#include "puzzle_view/CombatSuccessNotDialog.h"
#include "sdk/ads/FakeAdSdk.h"
#include "support/CombatTestFixture.h"
#include "support/TestBuild.h"

using meowt::test::CombatTest;
using meowt::test::TestCat;
using Table::PropTypeEnum;
using namespace meowt;

namespace {

// Eight cats in separate columns, all facing up: each one is free.
std::vector<TestCat> EightFree() {
  // The columns are 0, 2, 4 up to 14. Each cat is one cell wide, so an empty column separates
  // neighbours and no slide touches another cat.
  std::vector<TestCat> cats;
  for (int i = 0; i < 8; ++i) cats.push_back({i * 2, 0, 1, 2, 0});
  return cats;
}

}  // namespace

TEST_F(CombatTest, FreeCatSlidesFourteenCellsInOnePointFourSecondsAndIsRemoved) {
  // The second cat stands well aside in column 10 and is never tapped; it keeps the board from
  // being empty, and so won, when the first one leaves.
  StartBoard({{0, 0, 1, 2, 0}, {10, 0, 1, 2, 0}});
  TapCat(0);
  CombatCatInstance* leaving = cat(0);
  ASSERT_NE(leaving, nullptr);
  EXPECT_EQ(leaving->GetMatchState(), CombatCatMatchEnum::Match);  // no obstacle from the tap on
  EXPECT_EQ(leaving->GetPos().y, 14);                              // the logic is already there
  RunFor(0.7);
  // 14 cells in 1.4 s is 10 cells a second, so 0.7 s gives cell 7. The tolerance of 0.3 cells is
  // 0.03 s of sliding, a little under two frames.
  EXPECT_NEAR(ViewCell(0).y, 7.0f, 0.3f);
  RunFor(0.6);
  ASSERT_NE(cat(0), nullptr);  // 1.3 s in: still sliding
  // Brings the total to 1.45 s, just past the end of the slide.
  RunFor(0.15);
  EXPECT_EQ(cat(0), nullptr);
  EXPECT_EQ(cats().size(), 1u);
  EXPECT_EQ(logic().m_StatisticsController->m_ComboCount, 1);
}

TEST_F(CombatTest, CatWithItsFirstObstacleAtStepFourSlidesThreeCells) {
  // The up-facing cat covers rows 0-1; the lying cat is on row 5.
  StartBoard({{0, 0, 1, 2, 0}, {0, 5, 2, 1, 1}});
  // After three steps the cat covers rows 3 and 4; a fourth would put its head on row 5, where the
  // other cat lies. At 10 cells a second the slide takes 0.3 s, so it is still moving at 0.2 s and
  // at rest at 0.35 s.
  TapCat(0);
  EXPECT_EQ(cat(0)->GetPos().y, 3);
  EXPECT_EQ(cat(0)->GetMatchState(), CombatCatMatchEnum::None);
  RunFor(0.2);
  EXPECT_EQ(cat(0)->GetMoveState(), CombatCatMoveEnum::Move);
  RunFor(0.15);
  EXPECT_EQ(cat(0)->GetMoveState(), CombatCatMoveEnum::None);
  EXPECT_NEAR(ViewCell(0).y, 3.0f, 0.01f);
  // The tapped cat is stuck now, but the tip is for a board on which no cat can move, and the
  // lying cat still can.
  EXPECT_FALSE(ui().m_LabelDie->GetGameObject()->IsActiveSelf());
}

TEST_F(CombatTest, FullyBlockedTapBumpsAndShowsTheDeadEndTipWhenAllAreBlocked) {
  // Head to head: neither can move.
  StartBoard({{0, 0, 1, 2, 0}, {0, 2, 1, 2, 2}});
  // The board is already dead when it starts, yet the tip is hidden: it takes a tap to bring it
  // up.
  EXPECT_FALSE(ui().m_LabelDie->GetGameObject()->IsActiveSelf());
  TapCat(0);
  Step(2);
  EXPECT_EQ(cat(0)->GetPos().y, 0);
  EXPECT_EQ(cat(0)->GetMoveState(), CombatCatMoveEnum::None);
  EXPECT_TRUE(ui().m_LabelDie->GetGameObject()->IsActiveSelf());
  CombatPropItem* shuffle = ui().GetPropItem(PropTypeEnum::Shuffle);
  EXPECT_TRUE(shuffle->m_CtnGuide->IsActiveSelf());  // the hint bobs over the shuffle button
  // The bump plays on the skeleton when there is one, else the stand-in squashes.
  if (CombatSpineCatMono* spine = ItemOf(cat(0))->GetSpine()) {
    EXPECT_EQ(spine->GetCurrentAnimationName(), "hit");
  }
}

TEST_F(CombatTest, ComboHoldsAtGapsOfFourPointNineSecondsAndResetsAtFive) {
  // All eight cats start in the same row and slide equally long, so the time between two removals
  // equals the time between the two taps. That lets the test set the combo gap by its waits alone.
  StartBoard(EightFree());
  TapCat(0);
  RunFor(4.9);
  TapCat(1);
  RunFor(1.5);
  EXPECT_EQ(logic().m_StatisticsController->m_ComboCount, 2);
  EXPECT_TRUE(ui().m_CtnCombo->IsActiveSelf());
  EXPECT_EQ(ui().m_LabelCombo->GetText(), "2");
  // 1.5 s have passed since the last tap and one frame of 1/60 s is left out, so about 3.483 s
  // remain to be run. A gap of exactly 5 s must already break the combo, so this wait checks the
  // edge itself.
  RunFor(5.0 - 1.5 - 1.0 / 60);  // the next removal comes exactly 5 s after the last
  TapCat(2);
  RunFor(1.45);
  // The late removal starts a new count at 1 and does not drop it to 0; the combo display is
  // hidden at 1 and was shown at 2.
  EXPECT_EQ(logic().m_StatisticsController->m_ComboCount, 1);
  EXPECT_FALSE(ui().m_CtnCombo->IsActiveSelf());
}

TEST_F(CombatTest, FirstRescueOfEightShowsTwelvePointFivePercentAndStageTwo) {
  StartBoard(EightFree());
  TapCat(0);
  RunFor(1.45);
  EXPECT_EQ(ui().m_LabelFull->GetText(), "救援进度:0.0%");  // the figure is still flying
  RunFor(0.9);
  // One cat of eight is 100 / 8 = 12.5 percent. The label reaches that value only once the flying
  // figure has landed, which is why it still read 0.0% above.
  EXPECT_FLOAT_EQ(logic().m_StatisticsController->m_Schedule, 12.5f);
  EXPECT_EQ(ui().m_LabelFull->GetText(), "救援进度:12.5%");
  EXPECT_FALSE(ui().m_ImgTarget_1->GetGameObject()->IsActiveSelf());
  EXPECT_TRUE(ui().m_ImgTarget_2->GetGameObject()->IsActiveSelf());
  EXPECT_EQ(ui().GetFlyingCount(), 0);
}

TEST_F(CombatTest, PauseStopsTheTimerAndContinueResumesIt) {
  StartBoard(EightFree());
  // The label counts whole seconds; the extra 0.05 s puts the clock safely past the change to 2.
  RunFor(2.05);
  EXPECT_EQ(ui().m_LabelTime->GetText(), "当前用时：2秒");
  Press(ui().m_BtnPause->GetGameObject());
  EXPECT_EQ(logic().m_GameStateEnum, CombatGameStateEnum::Pause);
  ASSERT_TRUE(IsOpen(Framework::UIPath::CombatPauseDialog));
  const float before = logic().m_StatisticsController->m_TotalTime;
  RunFor(3);
  EXPECT_FLOAT_EQ(logic().m_StatisticsController->m_TotalTime, before);
  auto* pause = dynamic_cast<CombatPauseDialog*>(Framework::UIManager::Instance()->GetUI(Framework::UIPath::CombatPauseDialog));
  ASSERT_NE(pause, nullptr);
  Press(pause->m_BtnContinue->GetGameObject());
  EXPECT_EQ(logic().m_GameStateEnum, CombatGameStateEnum::None);
  RunFor(1);
  // The level's clock must go on from where it stopped, without the 3 s spent in the pause. One
  // second was run, and the bound of 0.9 leaves some slack for frames.
  EXPECT_GT(logic().m_StatisticsController->m_TotalTime, before + 0.9f);
}

// Escape, and the phone's back button that SDL reports as the same key: pause in the level,
// continue on the pause dialog, cancel in a prop's tap mode.
TEST_F(CombatTest, TheBackKeyPausesContinuesAndCancelsATapMode) {
  // The key goes through the input queue and not straight to a handler, so the test also covers
  // who gets it: the tap mode, the level or the open dialog.
  const auto back = [this] {
    engine::InputEvent key;
    key.type = engine::InputEvent::Type::KeyDown;
    key.key = engine::KeyEscape;
    engine::InputQueue::Push(key);
    Step();
    RunFor(0.35);  // the touch-effect button's click delay
  };
  StartBoard(EightFree());
  PressProp(PropTypeEnum::Clear);
  ASSERT_EQ(logic().m_PropController->m_PropType, PropTypeEnum::Clear);
  back();
  // The tap mode uses up this press; the same press must not open the pause dialog as well.
  EXPECT_EQ(logic().m_PropController->m_PropType, PropTypeEnum::None) << "back leaves the tap mode";
  EXPECT_FALSE(IsOpen(Framework::UIPath::CombatPauseDialog));
  EXPECT_TRUE(ui().m_CtnTop->IsActiveSelf());

  RunFor(0.5);
  back();
  EXPECT_EQ(logic().m_GameStateEnum, CombatGameStateEnum::Pause);
  ASSERT_TRUE(IsOpen(Framework::UIPath::CombatPauseDialog));
  RunFor(0.6);
  back();
  EXPECT_FALSE(IsOpen(Framework::UIPath::CombatPauseDialog)) << "back on the pause dialog continues";
  EXPECT_EQ(logic().m_GameStateEnum, CombatGameStateEnum::None);
}

TEST_F(CombatTest, ClearCancelledBeforeTheFirstTapCostsNothingAndThreeTapsEndTheMode) {
  StartBoard(EightFree());
  PressProp(PropTypeEnum::Clear);
  EXPECT_EQ(logic().m_PropController->m_PropType, PropTypeEnum::Clear);
  EXPECT_TRUE(ui().m_CtnTopTip->IsActiveSelf());
  EXPECT_FALSE(ui().m_CtnTop->IsActiveSelf());
  EXPECT_EQ(ui().m_LabelTopTip->GetText(), "请点击需要消除的猫!");
  EXPECT_EQ(ui().m_LabelTopTipRemain->GetText(), "还可消除3只");
  ASSERT_TRUE(ui().m_BtnCancel->GetGameObject()->IsActiveSelf());
  Press(ui().m_BtnCancel->GetGameObject());
  EXPECT_EQ(logic().m_PropController->m_PropType, PropTypeEnum::None);
  // Entering the mode charges nothing, so cancelling has nothing to give back. The charge comes
  // with the first tapped cat, as the second round below shows.
  EXPECT_EQ(CombatDataModule::ClearCount(), 1);
  EXPECT_TRUE(ui().m_CtnTop->IsActiveSelf());

  RunFor(0.4);  // the touch guard of the prop button
  PressProp(PropTypeEnum::Clear);
  TapCat(0);
  EXPECT_EQ(CombatDataModule::ClearCount(), 0);
  // The prop is paid for by now, so the mode can no longer be cancelled.
  EXPECT_FALSE(ui().m_BtnCancel->GetGameObject()->IsActiveSelf());
  EXPECT_EQ(ui().m_LabelTopTipRemain->GetText(), "还可消除2只");
  TapCat(1);
  EXPECT_EQ(ui().m_LabelTopTipRemain->GetText(), "还可消除1只");
  TapCat(2);
  EXPECT_EQ(logic().m_PropController->m_PropType, PropTypeEnum::None);
  RunFor(0.4);
  EXPECT_EQ(cats().size(), 5u);
  EXPECT_EQ(logic().m_StatisticsController->m_ComboCount, 0);  // cleared cats make no combo
  // The last clear is used up, so the button shows its video badge in place of a count.
  EXPECT_TRUE(ui().GetPropItem(PropTypeEnum::Clear)->m_CtnAd->IsActiveSelf());
}

TEST_F(CombatTest, ShuffleThatTurnsNothingStillCostsOneAndPlays) {
  // Head to head, each with a free cat at its back: neither blocked cat could leave backwards.
  CopyShipped("Assets/Sounds/sound_shuffle.ogg");
  // All four cats stand in column 0: one facing down on rows -2 and -1, one facing up on 0 and 1,
  // one facing down on 2 and 3, one facing up on 4 and 5. The outer two are free. The inner two
  // block each other, and turned about they would each run into an outer cat.
  StartBoard({{0, 0, 1, 2, 0}, {0, 2, 1, 2, 2}, {0, -2, 1, 2, 2}, {0, 4, 1, 2, 0}});
  EXPECT_FALSE(EffectPlaying("sound_shuffle.ogg"));
  PressProp(PropTypeEnum::Shuffle);
  EXPECT_TRUE(EffectPlaying("sound_shuffle.ogg"));
  EXPECT_EQ(CombatDataModule::ShuffleCount(), 0);
  EXPECT_EQ(logic().m_PropController->m_PropType, PropTypeEnum::None);
  // The directions of the start: 0 is up and 2 is down.
  const int dirs[] = {0, 2, 2, 0};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(cat(i)->GetDir(), dirs[i]) << i;
  EXPECT_TRUE(ui().GetPropItem(PropTypeEnum::Shuffle)->m_CtnAd->IsActiveSelf());
}

TEST_F(CombatTest, ShuffleTurnsBlockedCatsThatCouldLeaveBackwards) {
  StartBoard({{0, 0, 1, 2, 0}, {0, 2, 1, 2, 2}});
  PressProp(PropTypeEnum::Shuffle);
  EXPECT_EQ(cat(0)->GetDir(), 2);
  EXPECT_EQ(cat(1)->GetDir(), 0);
  // The cat still covers rows 0 and 1; only the cell that counts as its position changed, from row
  // 0 to row 1.
  EXPECT_EQ(cat(0)->GetPos().y, 1);  // the rear-left cell of a down-facing cat is its top cell
  RunFor(0.3);
  EXPECT_FLOAT_EQ(ItemOf(cat(0))->m_CtnSelfRect->GetRect().GetLocalRotationZ(), -180.0f);
  TapCat(0);
  EXPECT_EQ(cat(0)->GetMatchState(), CombatCatMatchEnum::Match);
}

TEST_F(CombatTest, GrabOfEveryCatWinsTheLevelWithoutACombo) {
  StartBoard({{0, 0, 1, 2, 0}, {0, 2, 1, 2, 2}}, 5, 6);
  PressProp(PropTypeEnum::Grab);
  EXPECT_EQ(CombatDataModule::GrabCount(), 0);
  // The grab's fade takes 0.3 s, and the cats are taken off the board when it ends, not when the
  // button is pressed.
  RunFor(0.35);
  EXPECT_TRUE(cats().empty());
  // The two cats blocked each other, so no tap could have won this board; the empty board alone
  // counts as the win.
  EXPECT_EQ(logic().m_GameStateEnum, CombatGameStateEnum::GameOver);
  EXPECT_EQ(CombatDataModule::GameLevel(), 6);
  EXPECT_EQ(logic().m_StatisticsController->m_ComboCount, 0);
  EXPECT_TRUE(IsOpen(Framework::UIPath::CombatSuccessDialog));  // level 5 rewards a decoration
}

TEST_F(CombatTest, GrabOfALeavingCatRemovesAndCountsItOnce) {
  StartBoard({{0, 0, 1, 2, 0}, {5, 0, 1, 2, 0}}, 3, 3);
  TapCat(0);  // leaving: a 1.4 s slide
  PressProp(PropTypeEnum::Grab);
  // The leaving cat now has two ends ahead of it, the fade after 0.3 s and the slide after 1.4 s.
  // Whichever comes first must remove it, and the later one must do nothing.
  RunFor(0.35);  // the fade ends first and removes both
  EXPECT_TRUE(cats().empty());
  EXPECT_EQ(CombatDataModule::GameLevel(), 4);
  // 1.85 s after the tap the slide's end has passed as well. A second removal or win there would
  // move the level counter from 4 to 5 or start a combo.
  RunFor(1.5);  // the slide's end finds its view gone
  EXPECT_EQ(CombatDataModule::GameLevel(), 4);
  EXPECT_EQ(CombatDataModule::GameLevelShow(), 4);
  EXPECT_EQ(logic().m_StatisticsController->m_ComboCount, 0);
  EXPECT_TRUE(IsOpen(Framework::UIPath::CombatSuccessNotDialog));  // level 3 has no reward
}

TEST_F(CombatTest, FlipTurnsTappedCatsAndEndsAfterTheTableCount) {
  StartBoard(EightFree());
  PressProp(PropTypeEnum::Flip);
  EXPECT_EQ(ui().m_LabelTopTip->GetText(), "请点击需要翻转的猫!");
  // Unlike the clear prop, this one shows no number of cats left.
  EXPECT_FALSE(ui().m_LabelTopTipRemain->GetGameObject()->IsActiveSelf());
  // The grab count changes behind the grab button's back: only an event refreshes its badge.
  CombatDataModule::SetGrabCount(0);
  // The saved count is already 0, but the badge still shows the old number because setting the
  // count told nobody.
  ASSERT_TRUE(ui().GetPropItem(PropTypeEnum::Grab)->m_CtnPropCount->IsActiveSelf());
  TapCat(0);
  // Charged at the first tapped cat, as with the clear prop; the two taps that follow are part of
  // the same use.
  EXPECT_EQ(CombatDataModule::FlipCount(), 0);
  // The flip count's event has the grab count's text, so the grab button heard it too.
  EXPECT_TRUE(ui().GetPropItem(PropTypeEnum::Grab)->m_CtnAd->IsActiveSelf());
  EXPECT_EQ(cat(0)->GetDir(), 2);
  TapCat(1);
  TapCat(2);
  EXPECT_EQ(logic().m_PropController->m_PropType, PropTypeEnum::None);
  EXPECT_TRUE(ui().GetPropItem(PropTypeEnum::Flip)->m_CtnAd->IsActiveSelf());
}

TEST_F(CombatTest, EmptyPropButtonOffersAVideoAndAWatchedVideoAddsOne) {
  sdk::FakeAdSdk ads;
  // The fake must be the current SDK before InitSDK runs, since the manager is set up against
  // whichever SDK is current then.
  sdk::IAdSdk::SetCurrent(&ads);
  GameAdManager::Instance().ClearCallbacks();
  GameAdManager::Instance().InitSDK("test-app", "test-key");
  const std::string& placement = AdConst::PlacementId_reward_video_all();
  ads.ready.insert(placement);
  // No grab left sends the press to the video offer, and a video count of 0 makes the 1 read at
  // the end this video's own.
  CombatDataModule::SetGrabCount(0);
  CombatDataModule::SetRewardedVideoCount(0);
  StartBoard(EightFree());
  PressProp(PropTypeEnum::Grab);
  auto* offer = dynamic_cast<CombatAdPropDialog*>(Framework::UIManager::Instance()->GetUI(Framework::UIPath::CombatAdPropDialog));
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(logic().m_PropController->m_PropType, PropTypeEnum::None);
  EXPECT_EQ(CombatDataModule::GrabCount(), 0);
  RunFor(0.5);  // the dialog's opening
  Press(offer->m_BtnAd->GetGameObject());
  ASSERT_EQ(ads.shown, std::vector<std::string>{placement});
  EXPECT_TRUE(IsOpen(Framework::UIPath::CombatAdPropDialog)) << "the offer waits for the video's outcome";
  // The fake shows no video of its own, so the test plays the listener's part of a fully watched
  // one: first the reward, then the closing.
  ads.listener->OnReward(placement, {});
  ads.listener->OnAdVideoClosed(placement, {});
  RunFor(0.5);
  EXPECT_EQ(CombatDataModule::GrabCount(), 1);
  EXPECT_EQ(CombatDataModule::RewardedVideoCount(), 1);
  EXPECT_TRUE(ui().GetPropItem(PropTypeEnum::Grab)->m_CtnPropCount->IsActiveSelf());
  EXPECT_FALSE(IsOpen(Framework::UIPath::CombatAdPropDialog));
  EXPECT_EQ(logic().m_PropController->m_PropType, PropTypeEnum::None) << "the video adds a prop; a press uses it";
  GameAdManager::Instance().ClearCallbacks();
  // The fake is a local of this test, so the global pointer to it is taken back before the test
  // returns.
  sdk::IAdSdk::SetCurrent(nullptr);
}

TEST_F(CombatTest, EmptyPropButtonAfterTheRemoveAdsRewardAddsOneWithoutAnOffer) {
  CombatDataModule::SetGrabCount(0);
  CombatDataModule::SetRemoveAdsIsGetReward(true);  // claimed: presses are free
  StartBoard(EightFree());
  PressProp(PropTypeEnum::Grab);
  // The press only refills the button from 0 to 1. The grab itself is not started, which is why
  // the prop type stays None; it takes a further press.
  EXPECT_EQ(CombatDataModule::GrabCount(), 1);
  EXPECT_FALSE(IsOpen(Framework::UIPath::CombatAdPropDialog));
  EXPECT_EQ(logic().m_PropController->m_PropType, PropTypeEnum::None);
}

TEST_F(CombatTest, APropButtonPressedInAnotherPropsTapModeIsIgnored) {
  // With no shuffle left and grabs still in stock, the two presses below try both routes out of a
  // button: the video offer and the immediate use of a prop.
  CombatDataModule::SetShuffleCount(0);
  StartBoard(EightFree());
  PressProp(PropTypeEnum::Clear);
  ASSERT_EQ(logic().m_PropController->m_PropType, PropTypeEnum::Clear);
  const int grabs = CombatDataModule::GrabCount();
  // The bar is hidden in the tap mode; a press that still reaches a button changes nothing.
  ui().GetPropItem(PropTypeEnum::Shuffle)->OnClickBtn();
  // Called directly, because a press through the screen would not find a button in the hidden bar.
  ui().GetPropItem(PropTypeEnum::Grab)->OnClickBtn();
  Step(1);
  EXPECT_FALSE(IsOpen(Framework::UIPath::CombatAdPropDialog)) << "no video offered for a prop that cannot start";
  EXPECT_EQ(CombatDataModule::GrabCount(), grabs);
  EXPECT_EQ(cats().size(), 8u);
  EXPECT_EQ(logic().m_PropController->m_PropType, PropTypeEnum::Clear);
  EXPECT_TRUE(ui().m_CtnTopTip->IsActiveSelf()) << "the tap mode stays on screen";
}

TEST_F(CombatTest, ReplayPressesOnlyAPropButtonThatIsShown) {
  // Shipped level 10 has a cat drawn where the shuffle button sits while the bar is hidden.
  std::ifstream in(std::filesystem::path(m_OldRoot) / "assets/Assets/Levels/CombatLevelDataGroup_0.asset");
  const auto group = CombatDataGroup::Parse(std::string(std::istreambuf_iterator<char>(in), {}));
  ASSERT_TRUE(group.has_value());
  ASSERT_GE(group->m_GameDataLists.size(), 10u);
  // The level on disk holds a single cat; the one that is played travels inside the replay itself.
  WriteLevels({{{0, 0, 1, 2, 0}}});
  // Level 10 is at index 9. The clear press opens a tap mode that hides the prop bar, so the
  // shuffle and grab presses after it aim at buttons that are not on screen.
  const nlohmann::json replay = {{"level", group->m_GameDataLists[9]},
                                 {"seed", 7},
                                 {"props", {{"Clear", 2}, {"Shuffle", 2}, {"Grab", 1}, {"Flip", 1}}},
                                 {"actions", nlohmann::json::array({{{"prop", "Clear"}}, {{"prop", "Shuffle"}}, {{"prop", "Grab"}}})}};
  auto* player = engine::GameObject::Create("Replay")->AddComponent<CombatReplayPlayer>();
  // The player would otherwise end the program with the replay, and the test run with it.
  player->m_QuitWhenDone = false;
  std::string error;
  ASSERT_TRUE(player->Load(replay, &error)) << error;
  player->StartLevel();
  // At 60 frames a second this allows 30 s of play, so a replay that hangs fails at the next check
  // and does not block the run.
  for (int i = 0; i < 60 * 30 && !player->IsDone(); ++i) Step(1);
  ASSERT_TRUE(player->IsDone());
  const auto& lines = player->GetLines();
  ASSERT_EQ(lines.size(), 3u);
  const auto first = nlohmann::json::parse(lines[0]);
  EXPECT_FALSE(first.contains("pressed")) << "a shown button is pressed";
  for (std::size_t i = 1; i < 3; ++i) {
    const auto line = nlohmann::json::parse(lines[i]);
    // The default of true makes a missing entry fail: a refused press has to be reported as
    // pressed = false, while a press that worked leaves the entry out.
    EXPECT_FALSE(line.value("pressed", true)) << lines[i];
    EXPECT_EQ(line["cats"], first["cats"]) << "nothing under the hidden button was tapped: " << lines[i];
    EXPECT_EQ(line["propType"], "Clear");
    // Clear is still at 2 in all three lines: its mode is open, but no cat was tapped and so
    // nothing was charged.
    EXPECT_EQ(line["props"], first["props"]);
  }
}

TEST_F(CombatTest, WinningLevelSeventyMovesTheCounterToSeventyOneAndOpensTheDialogWithoutReward) {
  StartBoard({{0, 0, 1, 2, 0}}, 70, 70);
  TapCat(0);
  RunFor(1.5);
  EXPECT_EQ(CombatDataModule::GameLevel(), 71);
  EXPECT_EQ(CombatDataModule::GameLevelShow(), 71);
  // Level 71 lies beyond the main levels. Both counters still move on to it, but the win brings no
  // decoration dialog.
  EXPECT_FALSE(CombatDataModule::IsPlayMainLevel());
  EXPECT_TRUE(IsOpen(Framework::UIPath::CombatSuccessNotDialog));
  EXPECT_FALSE(IsOpen(Framework::UIPath::CombatSuccessDialog));
}

TEST_F(CombatTest, WinningShownLevelTenStartsTheRemoveAdsWindow) {
  StartBoard({{0, 0, 1, 2, 0}}, 10, 10);
  // The largest date stands for a window that has not started; the win replaces it with a real
  // time.
  EXPECT_EQ(CombatDataModule::RemoveAdsStartTime().Ticks(), engine::DateTime::MaxValue().Ticks());
  TapCat(0);
  RunFor(1.5);
  EXPECT_LT(CombatDataModule::RemoveAdsStartTime().Ticks(), engine::DateTime::MaxValue().Ticks());
  EXPECT_FALSE(CombatDataModule::IsRemoveAdsCoverTime());  // the window runs
}

TEST_F(CombatTest, SuccessDialogCloseWaitsHalfASecondThenLeavesTheLevel) {
  int leaves = 0;
  StartBoard({{0, 0, 1, 2, 0}}, 3, 3);
  m_OnLeave = [&leaves] { ++leaves; };
  TapCat(0);
  RunFor(1.45);
  auto* dialog = dynamic_cast<CombatSuccessNotDialog*>(Framework::UIManager::Instance()->GetUI(Framework::UIPath::CombatSuccessNotDialog));
  ASSERT_NE(dialog, nullptr);
  // The slide ended at 1.4 s, so the dialog is only about 0.05 s old and this press must not leave
  // the level at once.
  Press(dialog->m_BtnClose->GetGameObject());
  EXPECT_EQ(leaves, 0);
  RunFor(0.6);
  // The reference is taken before the press because the dialog is destroyed soon after it; unlike
  // the plain pointer, it can still be tested then.
  engine::Ref<CombatSuccessNotDialog> ref(dialog);
  Press(dialog->m_BtnClose->GetGameObject());
  // Two presses in all, but the level is left once.
  EXPECT_EQ(leaves, 1);
  RunFor(0.5);
  EXPECT_FALSE(ref) << "the dialog is still there after its close";
}

TEST_F(CombatTest, MissingLevelDataShowsAToastAndLeaves) {
  int leaves = 0;
  // The second entry is empty, so the group has a place for level 2 but no data in it.
  WriteLevels({{{0, 0, 1, 2, 0}}, {}});
  CombatDataModule::GmLevel(2);
  m_OnLeave = [&leaves] { ++leaves; };
  StartLevel();
  EXPECT_FALSE(logic().m_DataController->m_CombatData.has_value());
  EXPECT_TRUE(cats().empty());
  ASSERT_FALSE(Framework::UIManager::Instance()->GetMessages().empty());
  // The level is left by itself, about 2 s after the toast, with no press from the player.
  RunFor(2.1);
  EXPECT_EQ(leaves, 1);
}

TEST_F(CombatTest, GuidedLevelHoldsCatTapsUntilTheThreeBlocksAreGone) {
  // Must come before StartBoard: the guide's blocks are made while the level starts, and only if
  // the guide is not complete.
  GuideDataModule::SetGuideComplete(false);
  StartBoard({{-1, 0, 1, 2, 0}, {0, 2, 2, 1, 1}, {0, 0, 1, 2, 0}, {1, 0, 1, 2, 0}});
  auto& blocks = logic().m_GuideController->m_GuideBlockInsLists;
  ASSERT_EQ(blocks.size(), 3u);
  TapCat(0);
  EXPECT_EQ(cat(0)->GetMoveState(), CombatCatMoveEnum::None);
  for (int i = 0; i < 3; ++i) {
    // The blocks go one at a time. Each round asks again for the first one left, and the wait
    // covers the click delay, so that the pressed block is gone before the next round.
    CombatBlockInstance* block = logic().m_GuideController->GetFirstBlockIns();
    ASSERT_NE(block, nullptr);
    Press(dynamic_cast<CombatBlockItem*>(block->m_BlockItem.Get())->m_BtnClick->GetGameObject());
    RunFor(0.35);
  }
  EXPECT_EQ(logic().m_GuideController->GetFirstBlockIns(), nullptr);
  // Looks the cat up by its starting cells to show that the early tap was dropped and not kept for
  // later: the cat has not moved by itself now that the blocks are gone.
  EXPECT_NE(logic().m_CatController->GetCatInstanceByBound(RectInt{-1, 0, 1, 2}), nullptr);
  TapCat(0);
  EXPECT_EQ(cat(0)->GetMoveState(), CombatCatMoveEnum::Move);
}

// Leaving a level through the launcher leaves the tutorial's saved state alone: only the
// guide itself ends the guide.
TEST_F(CombatTest, TheLauncherLeavesTheTutorialAsItFindsIt) {
  GuideDataModule::SetGuideComplete(false);
  StartBoard({{-1, 0, 1, 2, 0}, {0, 2, 2, 1, 1}}, 1, 1);
  LevelLauncher::RestartLevelNow();
  Step(2);
  // The restart neither ends the guide nor skips it: the flag is still off and the new level has
  // its three blocks again.
  EXPECT_FALSE(GuideDataModule::GuideComplete());
  EXPECT_EQ(logic().m_GuideController->m_GuideBlockInsLists.size(), 3u);
}

TEST_F(CombatTest, SolverOrderClearsEveryShippedLevelThroughTheRules) {
  // Every shipped level played by the level's own logic with no screen (a cat without a view
  // ends its slide at once), tapping the cats in the solver's order as a player would.
  const std::filesystem::path shipped = std::filesystem::path(m_OldRoot) / "assets/Assets/Levels";
  // The level logic reads from the test's own root, so the shipped levels are copied there first.
  std::filesystem::create_directories(m_Root / "assets/Assets/Levels");
  std::filesystem::copy(shipped, m_Root / "assets/Assets/Levels",
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  for (int level = 1; level <= CombatConst::MaxLevelCount; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    CombatDataModule::GmLevel(level);
    CombatLogicalController logical;
    logical.OnInit();
    // Set between OnInit and OnEnter, so that the level starts with a known seed; using the level
    // number makes each run of a level the same.
    logical.m_NextSeed = level;
    logical.OnEnter(nullptr);
    ASSERT_TRUE(logical.m_DataController->m_CombatData.has_value());
    const auto& data = *logical.m_DataController->m_CombatData;
    const CombatSolveResult solve = CombatSolver::Solve(data.m_GameCatDataLists, {});
    ASSERT_EQ(solve.verdict, CombatSolveResult::Verdict::Solved);
    // Overlapping cats are skipped when a level starts. Equal counts show that this level lost
    // none, without which the solver's list and the board would differ.
    ASSERT_EQ(logical.m_CatController->GetCats().size(), data.m_GameCatDataLists.size());
    for (int tap : solve.taps) {
      // The solver names cats by their index in the level's list, so the lookup uses that index
      // and not a place among the cats that are left.
      CombatCatInstance* cat = logical.m_CatController->FindByListIndex(tap);
      ASSERT_NE(cat, nullptr) << "the solver taps cat " << tap << " after it left";
      // A copy, because the tap may remove the cat and leave nothing to read the old position
      // from.
      const Vector2Int before = cat->GetPos();
      cat->OnClickCatCallBack();
      // Fetched again for the same reason: with no view the slide ends inside the call, and a cat
      // that left no longer exists. Null means it left and a new position means it moved up to an
      // obstacle; only an unchanged position is a failure.
      cat = logical.m_CatController->FindByListIndex(tap);
      ASSERT_TRUE(cat == nullptr || !(cat->GetPos() == before)) << "the tap on cat " << tap << " did nothing";
    }
    EXPECT_EQ(logical.m_GameStateEnum, CombatGameStateEnum::GameOver) << logical.m_CatController->GetCats().size() << " cats left";
    EXPECT_EQ(CombatDataModule::GameLevel(), level + 1);
    // The win opened one of the two dialogs, depending on the level's reward. It is closed here so
    // that it does not stay open into the next round.
    for (const char* dialog : {Framework::UIPath::CombatSuccessDialog, Framework::UIPath::CombatSuccessNotDialog})
      if (Framework::UIManager::Instance()->GetUI(dialog) != nullptr) Framework::UIManager::Instance()->CloseUI(dialog);
    logical.OnRecycle();
    logical.OnDestroy();
    Step(1);
  }
}

TEST_F(CombatTest, ClosingTheSuccessDialogStartsTheNextLevelWithTheDialogGone) {
  StartBoard({{0, 0, 1, 2, 0}}, 1, 3);
  // Does what leaving does in the game after a win, so that closing the dialog leads on to level
  // 2.
  m_OnLeave = [] { LevelLauncher::EnterNextLevel(); };
  TapCat(0);
  RunFor(2);
  Framework::UIBase* dialog = Framework::UIManager::Instance()->GetUI(Framework::UIPath::CombatSuccessDialog);
  ASSERT_NE(dialog, nullptr);
  // The time is the duration text alone ("3秒"): the layout around it says what it is.
  auto* success = dynamic_cast<meowt::CombatSuccessDialogBase*>(dialog);
  ASSERT_NE(success, nullptr);
  EXPECT_EQ(success->m_LabelTime->GetText(), CombatTool::FormatTimeChinese(logic().m_StatisticsController->m_TotalTime));
  EXPECT_EQ(success->m_LabelTime->GetText().find("用时"), std::string::npos) << success->m_LabelTime->GetText();
  engine::Ref<Framework::UIBase> ref(dialog);
  Press(dialog->GetGameObject()->Find("BtnClose"));
  RunFor(1);
  EXPECT_FALSE(ref) << "the dialog is still there after its close";
  // Reads "level 2" and shows that the label belongs to the new level.
  EXPECT_EQ(ui().m_LabelLevel->GetText(), "第2关");
  ASSERT_EQ(cats().size(), 1u);
  // A dialog that was closed but still on screen would catch this tap, so it has to reach the cat
  // through the real input.
  TapCat(0);
  EXPECT_EQ(cat(0)->GetMatchState(), CombatCatMatchEnum::Match) << "the tap on the next level's cat did nothing";
}

TEST_F(CombatTest, ReplayReproducesAPlayAndReportsEachAction) {
  WriteLevels({{{0, 0, 1, 2, 0}}});
  CombatData level;
  level.m_GameID = 1;
  // Cats 0 and 1 stand head to head in column 0, and cat 2 is free in column 5. The level on disk
  // has one cat, so three cats in the output can only come from the replay.
  level.m_GameCatDataLists = {{FixRectInt(0, 0, 1, 2), 0}, {FixRectInt(0, 2, 1, 2), 2}, {FixRectInt(5, 0, 1, 2), 0}};
  // Each of the six actions gives one line of output. Clear starts at 0 so that its press runs
  // into the video offer, and the last tap aims at a cat that has already left.
  const nlohmann::json replay = {
      {"level", CombatTool::Serialize(level)},
      {"seed", 7},
      {"guideComplete", true},
      {"props", {{"Clear", 0}, {"Shuffle", 1}, {"Grab", 1}, {"Flip", 1}}},
      {"actions",
       nlohmann::json::array(
           {{{"tap", 0}}, {{"tap", 2}, {"advance", 0.5}}, {{"wait", 1.0}}, {{"prop", "Clear"}}, {{"prop", "Shuffle"}}, {{"tap", 2}}})}};
  auto* player = engine::GameObject::Create("Replay")->AddComponent<CombatReplayPlayer>();
  player->m_QuitWhenDone = false;
  std::string error;
  ASSERT_TRUE(player->Load(replay, &error)) << error;
  player->StartLevel();
  for (int i = 0; i < 60 * 30 && !player->IsDone(); ++i) Step(1);
  ASSERT_TRUE(player->IsDone());
  const auto& lines = player->GetLines();
  ASSERT_EQ(lines.size(), 6u);
  auto line = [&lines](int i) { return nlohmann::json::parse(lines[static_cast<std::size_t>(i)]); };
  EXPECT_EQ(line(0)["cats"][0]["block"], 3);  // bumped: head to head
  EXPECT_EQ(line(1)["cats"].size(), 3u);      // half a second into the leave
  EXPECT_EQ(line(1)["cats"][2]["match"], 1);
  // 0.5 s of the tap's advance and the wait of 1.0 s make 1.5 s, past the 1.4 s slide.
  EXPECT_EQ(line(2)["cats"].size(), 2u);  // gone after the wait
  EXPECT_EQ(line(2)["combo"], 1);
  EXPECT_EQ(line(3)["props"]["Clear"], 0);  // no clear owned: the offer opened and closed
  EXPECT_EQ(line(3)["propType"], "None");
  EXPECT_EQ(line(4)["props"]["Shuffle"], 0);  // both turned about and free
  EXPECT_EQ(line(4)["cats"][0]["dir"], 2);
  EXPECT_EQ(line(5)["action"], nlohmann::json({{"tap", 2}}));  // a removed cat's tap does nothing
  EXPECT_EQ(line(5)["state"], "None");
}

// The three inputs are an array where an object is expected, a level text that is no level, and a
// seed given as text. Load has to answer each with false; an exception would fail the test.
TEST_F(CombatTest, ReplayRefusesWhatIsNotAReplay) {
  CombatReplayPlayer player;
  std::string error;
  EXPECT_FALSE(player.Load(nlohmann::json::array(), &error));
  EXPECT_FALSE(player.Load({{"level", "not a level"}}, &error));
  EXPECT_FALSE(player.Load({{"level", "{}"}, {"seed", "x"}}, &error));
}

TEST_F(CombatTest, GmPanelPlaysTheCoinEffectWithTenCoinsAndAShownCount) {
  MEOWT_REQUIRE_TEST_BUILD();
  StartBoard(EightFree());
  Press(ui().m_BtnGm->GetGameObject());
  auto* gm = dynamic_cast<CombatGmUI*>(Framework::UIManager::Instance()->GetUI(Framework::UIPath::CombatGmUI));
  ASSERT_NE(gm, nullptr);
  RunFor(0.5);
  GoldCoinEffect* effect = gm->m_CoinEffect.Get();
  ASSERT_NE(effect, nullptr);
  bool done = false;
  // The first argument is just the number on the label, and the callback reports the end of the
  // whole effect.
  effect->PlayEffect(3, [&done] { done = true; });
  EXPECT_EQ(effect->GetLiveCoinCount(), 10);  // the shown number does not change how many fly
  EXPECT_EQ(effect->m_LabelCoinCount->GetText(), "+3");
  // Every coin lands within the longest delay plus the longest flight (0.3 + 1.8 s).
  int frames = 0;
  // The cap of 140 frames is about 2.33 s, above the 127 frames allowed below, so an effect that
  // is too slow fails the frame check and one that never ends cannot hang the test.
  while (effect->GetLiveCoinCount() > 0 && frames < 140) {
    Step();
    ++frames;
  }
  EXPECT_EQ(effect->GetLiveCoinCount(), 0);
  EXPECT_LE(frames, 2.1 * 60 + 1);
  EXPECT_FALSE(done) << "completion waits half a second after the last coin";
  RunFor(0.6);
  EXPECT_TRUE(done);
}

// Level 23's row names decoration 8002 (a fountain): winning it on the real screen, by the last
// cat or the GM panel's win, during the tutorial or after it, grants and marks it before the
// dialog opens, and the store then holds just the records a win writes.
struct RewardWinCase {
  const char* name;
  bool guideComplete;
  // The win comes from tapping the last cat, from the GM panel's button, or from calling the
  // success handling directly.
  enum Way { LastCat, GmButton, SuccessCall } way;
};

// Also used by a plain TEST_F further down, where there is no parameter and GetParam must not be
// called.
class CombatRewardTest : public CombatTest, public ::testing::WithParamInterface<RewardWinCase> {
protected:
  // The decoration, mark and player modules keep their data in memory across tests of one process.
  // It is dropped after the base has set up, so that the modules read this test's store, and again
  // after the base's teardown, so that nothing reaches the next test.
  void SetUp() override {
    CombatTest::SetUp();
    ForgetDecoration();
  }
  void TearDown() override {
    CombatTest::TearDown();
    ForgetDecoration();
  }
  static void ForgetDecoration() {
    DecorateDataModule::ForgetCache();
    RedPointDataModule::ForgetCache();
    PlayerDataModule::ForgetCache();
  }
};

TEST_P(CombatRewardTest, WinningLevelTwentyThreeOwnsAndMarksItsDecorationBeforeTheRewardDialog) {
  MEOWT_REQUIRE_TEST_BUILD();
  const RewardWinCase& c = GetParam();
  GuideDataModule::SetGuideComplete(c.guideComplete);
  // A win during the tutorial comes at its free play of the level.
  if (!c.guideComplete) GuideDataModule::SetGuideIndex("1010");
  StartBoard({{0, 0, 1, 2, 0}}, 23, 23);
  // Makes sure the decoration is not owned beforehand; otherwise the check after the win would
  // prove nothing.
  ASSERT_FALSE(DecorateFunc::IsUnlock("8002"));
  if (c.way == RewardWinCase::GmButton) {
    Press(ui().m_BtnGm->GetGameObject());
    auto* gm = dynamic_cast<CombatGmUI*>(Framework::UIManager::Instance()->GetUI(Framework::UIPath::CombatGmUI));
    ASSERT_NE(gm, nullptr);
    RunFor(0.5);
    Press(gm->m_BtnSuccess->GetGameObject());
  } else if (c.way == RewardWinCase::SuccessCall) {
    // Both numbers are read before the win is recorded, because the win moves the counters on; the
    // dialog needs those of level 23, not 24.
    const int configId = CombatDataModule::GetConfigLevel();
    const int showLevelId = CombatDataModule::GameLevelShow();
    CombatDataModule::CombatSuccess();
    logic().m_CatController->ShowSuccessDialog(configId, showLevelId);
  } else {
    TapCat(0);
  }
  // Long enough for the 1.4 s slide of the tapped cat; the other two ways get the same wait.
  RunFor(1.5);
  EXPECT_TRUE(DecorateFunc::IsUnlock("8002"));
  EXPECT_EQ(RedPointDataModule::DecorateIds(), std::vector<std::string>{"8002"});
  auto* dialog = dynamic_cast<CombatSuccessDialog*>(Framework::UIManager::Instance()->GetUI(Framework::UIPath::CombatSuccessDialog));
  if (!c.guideComplete) {
    // The tutorial takes the win as its step done and shows its own scene before any dialog.
    EXPECT_EQ(GuideDataModule::GuideIndex(), "1011");
    EXPECT_EQ(dialog, nullptr);
    return;
  }
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->m_LabelGet);
  EXPECT_EQ(dialog->m_LabelGet->GetText(), "获得：流水喷泉");
  std::vector<std::string> keys = m_Prefs.Store().Keys();
  // Sorted because the order of the keys does not matter here. The comparison is exact, so a win
  // that writes one more record, or one fewer, fails.
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<std::string>{"ArchiveDataDirtyKey", "DecorateDataList", "GameCombatData", "GuideData", "RedPointData"}));
  // The text is compared whole: 8002 belongs in the water list alone, and the other lists keep
  // their starting values.
  EXPECT_EQ(m_Prefs.Store().GetString("DecorateDataList"),
            R"({"m_BgLists":"1001","m_ActionLists":"2001","m_ColorLists":"","m_HouseLists":"","m_ToyLists":"",)"
            R"("m_ScaffoldLists":"","m_BowlLists":"","m_WaterLists":"8002","m_RewardGroupLists":""})");
  EXPECT_EQ(m_Prefs.Store().GetString("RedPointData"), R"({"m_DecorateIds":["8002"],"m_DecorateGroupIds":[]})");
  // Searches for the two counters only, as the rest of this record is not what the test is about.
  EXPECT_NE(m_Prefs.Store().GetString("GameCombatData").find(R"("m_GameLevel":24,"m_GameShowLevel":24)"), std::string::npos)
      << m_Prefs.Store().GetString("GameCombatData");
  EXPECT_EQ(m_Prefs.Store().GetString("ArchiveDataDirtyKey"), "1");
}

// The tutorial's mask holds taps, so its case wins through the success handling itself.
INSTANTIATE_TEST_SUITE_P(Ways, CombatRewardTest,
                         ::testing::Values(RewardWinCase{"LastCat", true, RewardWinCase::LastCat},
                                           RewardWinCase{"GmWin", true, RewardWinCase::GmButton},
                                           RewardWinCase{"DuringTheGuide", false, RewardWinCase::SuccessCall}),
                         [](const auto& info) { return std::string(info.param.name); });

// The GM panel's decoration view grants a typed id through the one grant path, refuses an id
// without a row, and clears every mark while keeping what is owned.
TEST_F(CombatRewardTest, GmDecorationViewGrantsTypedIdsAndClearsMarks) {
  MEOWT_REQUIRE_TEST_BUILD();
  StartBoard(EightFree());
  Press(ui().m_BtnGm->GetGameObject());
  auto* gm = dynamic_cast<CombatGmUI*>(Framework::UIManager::Instance()->GetUI(Framework::UIPath::CombatGmUI));
  ASSERT_NE(gm, nullptr);
  RunFor(0.5);
  Press(gm->m_BtnDecorate->GetGameObject());
  auto* view = dynamic_cast<DecorateGmUI*>(Framework::UIManager::Instance()->GetUI(DecorateGmUI::Address));
  ASSERT_NE(view, nullptr);
  RunFor(0.5);
  EXPECT_NE(view->m_LabelInfo->GetText().find("Bg [1001] 1001\n"), std::string::npos) << view->m_LabelInfo->GetText();
  // One id with a row, one without and an empty text. The first is granted and the second refused
  // with a message; the empty one does nothing, which is why exactly one message is expected.
  for (const char* id : {"8002", "9999", ""}) {
    view->m_InputId->SetText(id);
    Press(view->m_BtnGrant->GetGameObject());
    RunFor(0.3);
  }
  EXPECT_TRUE(DecorateFunc::IsUnlock("8002"));
  EXPECT_EQ(RedPointDataModule::DecorateIds(), std::vector<std::string>{"8002"});
  EXPECT_EQ(Framework::UIManager::Instance()->GetMessages().size(), 1u) << "only the unknown id is refused";
  // The new id is listed after the brackets, while the brackets themselves still hold a dash.
  EXPECT_NE(view->m_LabelInfo->GetText().find("Water [-] 8002\n"), std::string::npos) << view->m_LabelInfo->GetText();
  EXPECT_NE(view->m_LabelInfo->GetText().find("红点装扮: 8002"), std::string::npos);
  Press(view->m_BtnClearMarks->GetGameObject());
  EXPECT_TRUE(RedPointDataModule::DecorateIds().empty());
  EXPECT_TRUE(RedPointDataModule::DecorateGroupIds().empty());
  // Clearing removes the marks and nothing else: the decoration stays owned.
  EXPECT_TRUE(DecorateFunc::IsUnlock("8002"));
  EXPECT_NE(view->m_LabelInfo->GetText().find("红点装扮: -"), std::string::npos);
}
