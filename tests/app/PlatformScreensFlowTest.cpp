// The platform services through the real screens over the local game platform, headless:
// a player wins three levels from the home screen, then opens the rank, achievement and
// friends buttons and reads what the platform's own screens show.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/LocalPlatformSetup.h"
#include "engine/input/ScriptedInput.h"
#include "home/MainUI.h"
#include "platform/config/AppConfig.h"
#include "platform/overlay/LocalAchievementPanel.h"
#include "platform/overlay/LocalAchievementToast.h"
#include "platform/overlay/LocalLeaderboardPanel.h"
#include "platform/overlay/LocalMessengerPanel.h"
#include "platform/overlay/LocalPlatformScreens.h"
#include "puzzle/CombatCatInstance.h"
#include "puzzle/CombatDataModule.h"
#include "puzzle/core/CombatSolver.h"
#include "puzzle_view/CombatCatItem.h"
#include "support/StartFlowFixture.h"
#include "tables/DataTableManager.h"
#include "tables/TableLevel.h"

namespace meowt_test {
namespace {

using meowt::GameSceneManager;
using meowt::SceneStateEnum;

// Adds a LocalGamePlatform with the real platform panels to the start flow. SetUp stops short of
// creating the GameManager, so a test can still change the platform's store, as the follower test
// does, before LaunchHome starts the game on it.
class PlatformScreensFlow : public StartFlowTest {
protected:
  void SetUp() override {
    StartFlowTest::SetUp();
    // The committed configuration: its board ids, achievements, boards and rivals.
    std::ifstream in(meowt::AppConfig::DefaultFilePath());
    std::stringstream text;
    text << in.rdbuf();
    // A fatal failure here makes gtest skip the test body but still run TearDown. m_Local may then
    // never have been created, which is why TearDown checks it for null.
    ASSERT_TRUE(meowt::AppConfig::Overlay(m_Config, text.str(), meowt::AppConfig::DefaultFilePath()));
    sdk::LocalGamePlatform::Options options;
    // The platform keeps its data below the fixture's own directory m_Dir, so these tests work on
    // a folder of their own.
    options.folder = (m_Dir.path / "platform").string();
    options.complianceDelaySeconds = 0;
    options.uploadIntervalSeconds = 0;
    // The configured values go in before the platform is constructed from these options. The rank
    // test relies on it: it expects as many rival rows as m_Config.localRivals has entries.
    meowt::ApplyLocalPlatformConfig(m_Config, options);
    m_Local = std::make_unique<sdk::LocalGamePlatform>(options);
    m_Local->SetScreens(&m_Screens);
    // A player already logged in on the platform, past the guide.
    const auto account = m_Local->GetStore().FindOrCreateAccount("小鱼干");
    ASSERT_TRUE(account.has_value());
    ASSERT_TRUE(m_Local->GetStore().SetSessionAccount(account->id));
    meowt::GuideDataModule::SetGuideComplete(true);
  }
  void TearDown() override {
    // m_Screens is a member of this class and m_Local is inherited, so the screens are destroyed
    // before the platform. Detaching them here keeps the platform from holding a pointer to a dead
    // object.
    if (m_Local) m_Local->SetScreens(nullptr);
    StartFlowTest::TearDown();
  }

  // Starts the game on the prepared platform and steps it until Home() returns a menu. A failed
  // ASSERT returns from this helper only, not from the test, so each test fetches Home() again and
  // asserts on it.
  void LaunchHome() {
    meowt::GameManagerOptions options;
    options.platform = m_Local.get();
    options.host = &m_Host;
    options.levelLeaderBoardId = m_Config.levelLeaderBoardId;
    options.decorateLeaderBoardId = m_Config.decorateLeaderBoardId;
    options.clearance3AchievementId = m_Config.clearance3AchievementId;
    options.clearance30AchievementId = m_Config.clearance30AchievementId;
    ASSERT_NE(meowt::GameManager::Create(options), nullptr);
    ASSERT_TRUE(Until([this] { return Home() != nullptr; }, 60 * 20));
  }
  // The home menu once the home screen is up and interactive.
  static meowt::MainUI* Home() {
    // Each check returns null instead of failing, so Until can poll this from the first step of
    // the start flow, when neither the UI manager nor the root panel needs to exist yet.
    if (GameSceneManager::GetSceneState() != SceneStateEnum::Home) return nullptr;
    meowt::MainRootUI* root = nullptr;
    Framework::UIManager* ui = Framework::UIManager::Instance();
    if (ui == nullptr || !ui->GetUI(Framework::UIPath::MainRootUI, &root) || root == nullptr) return nullptr;
    // A shown root is not enough: while the loading panel is open the home screen does not count
    // as ready.
    if (!root->IsShown() || ui->GetUI(Framework::UIPath::LoadingUI) != nullptr) return nullptr;
    meowt::MainUI* menu = root->GetMainUI();
    // Going by the active flag also means that null comes back while the decorate screen has the
    // menu switched off, even though the scene is still Home.
    return menu != nullptr && menu->GetGameObject()->IsActiveInHierarchy() ? menu : nullptr;
  }
  // A win can end in either of two dialogs, so both addresses are tried and the first one open is
  // returned. Unlike Home(), this needs a live UIManager, so call it only once the game is
  // running.
  static Framework::UIBase* SuccessDialog() {
    Framework::UIManager* ui = Framework::UIManager::Instance();
    if (Framework::UIBase* d = ui->GetUI(Framework::UIPath::CombatSuccessDialog)) return d;
    return ui->GetUI(Framework::UIPath::CombatSuccessNotDialog);
  }
  // Looks up an open panel as its own type. The pointer starts as null, and the tests read null as
  // closed, both when waiting for a panel to open and when waiting for it to go.
  template <class T>
  static T* Panel(const char* address) {
    T* panel = nullptr;
    Framework::UIManager::Instance()->GetUI(address, &panel);
    return panel;
  }

  // From the home screen: play, tap the solver's order on the cats' views, close the success
  // dialog and wait for home again.
  void WinOneLevelFromHome() {
    // The menu is looked up anew for every win, because each win leaves the home scene and comes
    // back. No pointer is carried over from the round before.
    meowt::MainUI* home = Home();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(engine::ScriptedInput::TapOn(home->m_BtnGame->GetGameObject()));
    meowt::CombatManager& combat = meowt::CombatManager::Instance();
    // All four conditions must hold before the board is read: the logic controller exists, the
    // combat UI is bound, the game state is back to None and the scene has switched to Game.
    ASSERT_TRUE(Until(
        [&] {
          meowt::CombatLogicalController* logical = combat.GetLogical();
          return logical != nullptr && combat.m_CombatUI && logical->m_GameStateEnum == meowt::CombatGameStateEnum::None &&
                 GameSceneManager::GetSceneState() == SceneStateEnum::Game;
        },
        60 * 20));
    Step(3);
    meowt::CombatLogicalController* logical = combat.GetLogical();
    // The order is worked out once, from the untouched board, as a list of cat list indexes. It
    // holds only if the taps are made in this sequence, with no other tap in between.
    const auto solve = meowt::CombatSolver::Solve(logical->m_DataController->m_CombatData->m_GameCatDataLists, {});
    ASSERT_EQ(solve.verdict, meowt::CombatSolveResult::Verdict::Solved);
    for (int tap : solve.taps) {
      meowt::CombatCatInstance* cat = nullptr;
      // A cat that is moving or being matched is waited for before it is tapped. A null lookup
      // ends the wait as well, since a cat that has already left the controller will not become
      // ready.
      ASSERT_TRUE(Until(
          [&] {
            cat = combat.GetLogical()->m_CatController->FindByListIndex(tap);
            return cat == nullptr ||
                   (cat->GetMoveState() != meowt::CombatCatMoveEnum::Move && cat->GetMatchState() != meowt::CombatCatMatchEnum::Match);
          },
          60 * 10));
      // A cat that is gone has no view to tap, so its entry is passed over and the rest of the
      // order goes on.
      if (cat == nullptr) continue;
      auto* item = dynamic_cast<meowt::CombatCatItem*>(cat->m_CatItem.Get());
      ASSERT_NE(item, nullptr);
      ASSERT_TRUE(engine::ScriptedInput::TapOn(item->m_BtnClick->GetGameObject()));
      // One step after the tap, so the wait for the next cat looks at a board that has had a step
      // to react to this one.
      Step();
    }
    ASSERT_TRUE(Until([] { return SuccessDialog() != nullptr; }, 60 * 30));
    // Sampled as soon as the dialog is seen and before any more time runs, so a toast that appears
    // or goes later cannot change the entry for this win.
    m_ToastAtWin.push_back(Panel<meowt::LocalAchievementToast>(meowt::LocalAchievementToast::Address) != nullptr);
    RunFor(1.0);
    ASSERT_TRUE(Until(
        [this] {
          // The tap is repeated on every poll because a single one may come while the dialog does
          // not take it yet. Once the dialog is gone the block is skipped, and the nine steps per
          // poll just move the game on towards home.
          if (Framework::UIBase* dialog = SuccessDialog())
            if (engine::GameObject* close = dialog->GetGameObject()->Find("BtnClose")) engine::ScriptedInput::TapOn(close);
          Step(9);
          return Home() != nullptr;
        },
        60 * 20));
  }

  meowt::AppConfig m_Config;
  // Lent to m_Local by pointer in SetUp, so it has to outlive that link. TearDown cuts the link
  // before this member is destroyed.
  meowt::LocalPlatformScreens m_Screens;
  // Whether the platform's unlock toast was up when each win's success dialog opened.
  std::vector<bool> m_ToastAtWin;
};

TEST_F(PlatformScreensFlow, ThreeWinsShowOnTheLevelBoardAndAdvanceBothAchievementsByThree) {
  LaunchHome();
  meowt::MainUI* home = Home();
  ASSERT_NE(home, nullptr);
  EXPECT_FALSE(home->m_ImgAchievementRed->IsActiveSelf());
  EXPECT_FALSE(home->m_ImgFriendRed->IsActiveSelf()) << "the committed configuration has no trial counts";
  for (int win = 1; win <= 3; ++win) {
    SCOPED_TRACE("win " + std::to_string(win));
    WinOneLevelFromHome();
    // An ASSERT that fails inside the helper leaves only the helper. Without this check the loop
    // would try the next level from a half-finished state.
    if (HasFatalFailure()) return;
  }
  // The shown level is the next one to play: it starts at 1 and three wins take it to 4. The
  // leaderboard row below holds the last level won, so it reads 3.
  EXPECT_EQ(meowt::CombatDataModule::GameLevelShow(), 4);
  // One entry per win. The first two wins bring the three-level achievement to 1 and 2 steps, so
  // no toast shows; the third completes it.
  EXPECT_EQ(m_ToastAtWin, (std::vector<bool>{false, false, true})) << "the toast is on from the SDK's start";
  home = Home();
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(home->m_ImgAchievementRed->IsActiveSelf()) << "the third win reached the three-level achievement";

  // The rank button: the platform's screen on the level board, the player's row at shown level 3.
  ASSERT_TRUE(engine::ScriptedInput::TapOn(home->m_btnRank->GetGameObject()));
  ASSERT_TRUE(Until([this] { return Panel<meowt::LocalLeaderboardPanel>(meowt::LocalLeaderboardPanel::Address) != nullptr; }, 60));
  RunFor(0.5);
  auto* boards = Panel<meowt::LocalLeaderboardPanel>(meowt::LocalLeaderboardPanel::Address);
  // A reference into the open panel's data, like decorations further down. Both must be read
  // before the close button is tapped.
  const sdk::TapBoardView& shown = boards->GetScreen().boards.at(boards->GetSelected());
  EXPECT_EQ(shown.boardId, m_Config.levelLeaderBoardId);
  ASSERT_TRUE(shown.self.has_value());
  EXPECT_EQ(shown.self->score.score, 3);
  EXPECT_EQ(shown.self->score.user.name, "小鱼干");
  std::size_t rivals = 0;
  for (const sdk::TapBoardRow& row : shown.rows) rivals += row.isLocal ? 1 : 0;
  EXPECT_EQ(rivals, m_Config.localRivals.size());
  EXPECT_EQ(boards->GetRowCount(), shown.rows.size());
  // The decoration board: 1 for each decoration the three levels granted.
  int granted = 0;
  // The expected score is taken from the level table instead of being written down, so it follows
  // the shipped rewards. If two of the three rows had a positive RewardId, granted would be 2.
  for (const char* id : {"1", "2", "3"})
    if (const auto row = Table::DataTableManager::Inst().GetDataTableByID<Table::TableLevel>(id)) granted += row->RewardId > 0 ? 1 : 0;
  const sdk::TapBoardView& decorations = boards->GetScreen().boards.at(1);
  EXPECT_EQ(decorations.boardId, m_Config.decorateLeaderBoardId);
  // A player without a row on this board counts as 0, which is the right answer when none of the
  // three levels grants a decoration.
  EXPECT_EQ(decorations.self ? decorations.self->score.score : 0, granted);
  boards->SelectBoard(1);
  EXPECT_EQ(boards->GetRowCount(), decorations.rows.size());
  ASSERT_TRUE(engine::ScriptedInput::TapOn(boards->GetGameObject()->Find("Content/BtnClose")));
  ASSERT_TRUE(Until([this] { return Panel<meowt::LocalLeaderboardPanel>(meowt::LocalLeaderboardPanel::Address) == nullptr; }, 120));
  RunFor(0.6);  // the screen fades out before the home menu takes touches again

  // The achievement button: the dot goes, the platform's list shows both advanced by three.
  home = Home();
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(engine::ScriptedInput::TapOn(home->m_BtnAchievement->GetGameObject()));
  ASSERT_TRUE(Until([this] { return Panel<meowt::LocalAchievementPanel>(meowt::LocalAchievementPanel::Address) != nullptr; }, 60));
  // The panel lies over the home screen without replacing it, so the menu pointer taken before the
  // tap still serves to check the dot.
  EXPECT_FALSE(home->m_ImgAchievementRed->IsActiveSelf());
  // Also a reference into the panel, so every row check comes before the closing tap. The two rows
  // come with the three-level achievement first.
  const auto& rows = Panel<meowt::LocalAchievementPanel>(meowt::LocalAchievementPanel::Address)->GetRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].result.achievementId, m_Config.clearance3AchievementId);
  EXPECT_EQ(rows[0].result.currentSteps, 3);
  EXPECT_TRUE(rows[0].result.unlocked);
  EXPECT_EQ(rows[1].result.achievementId, m_Config.clearance30AchievementId);
  EXPECT_EQ(rows[1].result.currentSteps, 3);
  EXPECT_EQ(rows[1].result.totalSteps, 30);
  EXPECT_FALSE(rows[1].result.unlocked);
  ASSERT_TRUE(engine::ScriptedInput::TapOn(
      Panel<meowt::LocalAchievementPanel>(meowt::LocalAchievementPanel::Address)->GetGameObject()->Find("Content/BtnClose")));
  ASSERT_TRUE(Until([this] { return Panel<meowt::LocalAchievementPanel>(meowt::LocalAchievementPanel::Address) == nullptr; }, 120));
  RunFor(0.6);

  // The friends button: the platform's messages screen.
  home = Home();
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(engine::ScriptedInput::TapOn(home->m_BtnFriend->GetGameObject()));
  EXPECT_TRUE(Until([this] { return Panel<meowt::LocalMessengerPanel>(meowt::LocalMessengerPanel::Address) != nullptr; }, 60));
}

// A follower and a message from another account on the folder light the friends dot once the
// game is entered; the messages screen lists them and its opening clears the dot through the
// platform's next report.
TEST_F(PlatformScreensFlow, FollowerAndMessageLightTheFriendsDotUntilTheMessagesScreenIsOpened) {
  // This is the name SetUp logged in with, so the call is expected to find that same account. A
  // second account here would send the follower and the message to someone who is not playing.
  const auto self = m_Local->GetStore().FindOrCreateAccount("小鱼干");
  const auto other = m_Local->GetStore().FindOrCreateAccount("隔壁的阿花");
  ASSERT_TRUE(self && other);
  // The follower comes first and the followed account second; PostMessage likewise takes the
  // sender before the receiver. Both are written before LaunchHome, so they are waiting when the
  // game is entered.
  ASSERT_TRUE(m_Local->GetStore().Follow(other->id, self->id));
  ASSERT_TRUE(m_Local->GetStore().PostMessage(other->id, self->id, "今天过到第几关啦？"));
  LaunchHome();
  Step(3);
  meowt::MainUI* home = Home();
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(home->m_ImgFriendRed->IsActiveSelf());
  ASSERT_TRUE(engine::ScriptedInput::TapOn(home->m_BtnFriend->GetGameObject()));
  ASSERT_TRUE(Until([this] { return Panel<meowt::LocalMessengerPanel>(meowt::LocalMessengerPanel::Address) != nullptr; }, 60));
  auto* messenger = Panel<meowt::LocalMessengerPanel>(meowt::LocalMessengerPanel::Address);
  EXPECT_EQ(messenger->GetSelected(), meowt::LocalMessengerPanel::kMessagesTab);
  ASSERT_EQ(messenger->GetScreen().conversations.size(), 1u);
  EXPECT_EQ(messenger->GetScreen().conversations[0].name, "隔壁的阿花");
  EXPECT_EQ(messenger->GetScreen().conversations[0].unread, 1);
  ASSERT_EQ(messenger->GetScreen().followers.size(), 1u);
  EXPECT_TRUE(messenger->GetScreen().followers[0].isNew);
  EXPECT_EQ(messenger->GetRowCount(), 1u);
  messenger->SelectTab(meowt::LocalMessengerPanel::kFansTab);
  EXPECT_EQ(messenger->GetRowCount(), 1u);
  // The dot is cleared by the platform's next report, not by the opening itself, so a few steps
  // have to pass before it is checked.
  Step(3);
  EXPECT_FALSE(home->m_ImgFriendRed->IsActiveSelf());
}

// The platform's screens lie over the home menu: a touch on the play button's or the cat-house
// button's place (under the card, or on the dimmed rim around it) reaches neither while a screen
// is up, and both answer again once it has closed.
TEST_F(PlatformScreensFlow, TheHomeMenuUnderAPlatformScreenTakesNoTouch) {
  LaunchHome();
  // Pairs a panel's address with the menu button that opens it. The button is a pointer to member,
  // so it can be applied to whichever MainUI is current in each round.
  struct Screen {
    const char* name;
    const char* address;
    engine::Ref<meowt::ButtonTouchEffect> meowt::MainUI::*button;
  };
  for (const Screen& screen : {Screen{"rank", meowt::LocalLeaderboardPanel::Address, &meowt::MainUI::m_btnRank},
                               Screen{"achievement", meowt::LocalAchievementPanel::Address, &meowt::MainUI::m_BtnAchievement},
                               Screen{"friend", meowt::LocalMessengerPanel::Address, &meowt::MainUI::m_BtnFriend}}) {
    SCOPED_TRACE(screen.name);
    meowt::MainUI* home = Home();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(engine::ScriptedInput::TapOn((home->*screen.button)->GetGameObject()));
    ASSERT_TRUE(
        Until([&] { return Framework::UIManager::Instance() != nullptr && Panel<Framework::UIBase>(screen.address) != nullptr; }, 60));
    RunFor(0.6);
    for (engine::GameObject* below : {home->m_BtnGame->GetGameObject(), home->m_BtnCatHouse->GetGameObject()}) {
      // The touch goes to a point on the screen, not to the button object, so whatever lies on top
      // at that point receives it. That is what this test is about.
      engine::ScriptedInput::TapAt(engine::ScriptedInput::GetCenter(*below));
      // Gives a touch that did get through time to show its effect: the play button would change
      // the scene, the cat-house button would deactivate the menu.
      RunFor(0.5);
      EXPECT_EQ(GameSceneManager::GetSceneState(), SceneStateEnum::Home) << below->GetName();
      EXPECT_TRUE(home->GetGameObject()->IsActiveInHierarchy()) << below->GetName() << " opened the decorate screen";
    }
    // The panel must still be open here. Had one of the touches closed it, the next one would have
    // met an uncovered menu.
    auto* panel = Panel<Framework::UIBase>(screen.address);
    ASSERT_NE(panel, nullptr) << "a touch on the card's place does not close it";
    ASSERT_TRUE(engine::ScriptedInput::TapOn(panel->GetGameObject()->Find("Content/BtnClose")));
    ASSERT_TRUE(Until([&] { return Panel<Framework::UIBase>(screen.address) == nullptr; }, 120));
    RunFor(0.6);
  }
  meowt::MainUI* home = Home();
  ASSERT_NE(home, nullptr);
  // The counterpart to the loop: the same button, now uncovered, does hide the menu, so the checks
  // above really watch something that a touch can change.
  ASSERT_TRUE(engine::ScriptedInput::TapOn(home->m_BtnCatHouse->GetGameObject()));
  RunFor(0.8);
  EXPECT_FALSE(home->GetGameObject()->IsActiveInHierarchy()) << "the cat-house button answers again";
}

}  // namespace
}  // namespace meowt_test
