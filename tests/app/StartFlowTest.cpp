// The start-up flow end to end on the real panels, headless: the two gates, the guide's
// choice of home or the first level, deep links, the offers of the return home, the loading
// panel's label and login button, and the platform account's compliance codes.
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "framework/event/EventCenter.h"
#include "framework/ui/UIManager.h"
#include "home/CdkDialog.h"
#include "home/GuideManager.h"
#include "home/MainUI.h"
#include "platform/MainEvent.h"
#include "puzzle/ICombatScreen.h"
#include "puzzle_view/CombatSuccessDialogBase.h"
#include "sdk/tap/LocalGamePlatform.h"
#include "support/StartFlowFixture.h"
#include "support/TestBuild.h"
#include "tables/TableGlobalParams.h"

namespace meowt_test {
namespace {

using meowt::GameSceneManager;
using meowt::SceneStateEnum;

// Both gates, in either order: the game is entered once, by the second.
struct GateOrder {
  // Becomes the test's name suffix, so it must be unique within the suite and hold only characters
  // GoogleTest accepts in a name.
  const char* name;
  bool cloudFirst;
};

// Adds no state of its own: it joins the start-flow fixture to a parameter, so each row runs on a
// freshly set-up fixture.
class StartFlowGates : public StartFlowTest, public ::testing::WithParamInterface<GateOrder> {};

// Each branch opens one gate, checks that the game is still not entered, then opens the other. The
// shared tail goes on into a level and repeats both signals, to show that entering is a one-time
// step.
TEST_P(StartFlowGates, EntersOnceWhenBothGatesHaveOpened) {
  meowt::GuideDataModule::SetGuideComplete(true);
  // The answer is set up before Launch so that the flow finds an account and goes on to compliance
  // by itself, without the login button.
  m_Fake.currentAccount.AlwaysSucceed(m_Account);
  meowt::GameManager* game = Launch();
  RunFor(1.2);
  // Fatal on failure, because the compliance codes emitted below are meant as the answer to this
  // one request.
  ASSERT_EQ(m_Fake.CountCalls("StartCompliance"), 1u);
  EXPECT_EQ(GameSceneManager::GetSceneState(), SceneStateEnum::Loading);
  if (GetParam().cloudFirst) {
    // A sync from an earlier pass ends before this compliance pass.
    meowt::GameSDKManager::Instance().m_CloudIsInitComplete = true;
    // Called directly in place of a finished sync. With compliance still open, this must not enter
    // the game.
    game->OnEnterGame();
    EXPECT_FALSE(Entered());
    m_Fake.EmitCompliance(500);
    Step(2);
    EXPECT_TRUE(Entered());
  } else {
    m_Fake.EmitCompliance(500);
    Step(2);
    // Loading counts as complete after the compliance pass alone, while Entered() stays false: the
    // two states are separate, and only the sync's end joins them.
    EXPECT_TRUE(game->IsLoadingComplete());
    EXPECT_FALSE(Entered()) << "the cloud sync is still running";
    EXPECT_TRUE(Loading() != nullptr);
    EndCloudSync();
    EXPECT_TRUE(Entered());
  }
  EXPECT_EQ(GameSceneManager::GetSceneState(), SceneStateEnum::Home);
  EXPECT_TRUE(IsOpen(Framework::UIPath::MainRootUI));
  Step(30);
  EXPECT_EQ(Loading(), nullptr) << "the loading panel closes on entry";
  // A later pass (another service's login) syncs again; it enters nothing twice: a player who
  // has gone into a level meanwhile stays there, with no home screen opened under the level.
  GameSceneManager::OnEnterGame();
  // The frame limit turns a transition that never ends into a failure of the next assertion
  // instead of a hang.
  for (int frame = 0; frame < 600 && GameSceneManager::GetSceneState() != SceneStateEnum::Game; ++frame) Step();
  ASSERT_EQ(GameSceneManager::GetSceneState(), SceneStateEnum::Game);
  // The home screen must be closed before the second pass. Otherwise the final check could not
  // tell a panel left over from one opened again.
  ASSERT_FALSE(IsOpen(Framework::UIPath::MainRootUI));
  m_Fake.EmitCompliance(500);
  Step(2);
  EndCloudSync();
  Step(2);
  EXPECT_EQ(GameSceneManager::GetSceneState(), SceneStateEnum::Game);
  EXPECT_FALSE(IsOpen(Framework::UIPath::MainRootUI)) << "the home screen was entered a second time";
}

INSTANTIATE_TEST_SUITE_P(Orders, StartFlowGates, ::testing::Values(GateOrder{"ComplianceFirst", false}, GateOrder{"CloudFirst", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The saved guide chooses where the game is entered.
struct GuideCase {
  const char* name;
  // The saved step id. It is also appended to the expected log text, so one value drives both the
  // set-up and the check.
  const char* guideIndex;
  // Takes precedence over the id: "1001" enters the first level while this is false, and home once
  // it is true.
  bool complete;
  SceneStateEnum state;
  // Covers two panels at once: the combat screen is expected to be open exactly when this is true,
  // and the home root exactly when it is false.
  bool inLevel;
  bool guideStarted;
};

class StartFlowGuide : public StartFlowTest, public ::testing::WithParamInterface<GuideCase> {};

// Unlike the gate tests, the compliance answer is queued before Launch, so the pass arrives
// without an explicit emit. The sync is ended only after that pass has been seen, since a pass is
// what starts the first sync.
TEST_P(StartFlowGuide, EntersHomeOrTheFirstLevel) {
  MEOWT_REQUIRE_TEST_BUILD();
  const GuideCase& c = GetParam();
  meowt::GuideDataModule::SetGuideIndex(c.guideIndex);
  meowt::GuideDataModule::SetGuideComplete(c.complete);
  m_Fake.currentAccount.AlwaysSucceed(m_Account);
  m_Fake.WillAnswerCompliance(500);
  Launch();
  ASSERT_TRUE(Until([] { return meowt::GameSDKManager::Instance().HasCheckedCompliance(); }));
  EndCloudSync();
  ASSERT_TRUE(Entered());
  EXPECT_EQ(GameSceneManager::GetSceneState(), c.state);
  EXPECT_EQ(IsOpen(Framework::UIPath::CombatUI), c.inLevel);
  EXPECT_EQ(IsOpen(Framework::UIPath::MainRootUI), !c.inLevel);
  // This tells StepTwo from Complete: both land at home with the same panels, but only an
  // unfinished guide logs its id.
  EXPECT_EQ(Logged(std::string("现在引导id为:") + c.guideIndex), c.guideStarted);
}

INSTANTIATE_TEST_SUITE_P(Steps, StartFlowGuide,
                         ::testing::Values(GuideCase{"StepOne", "1001", false, SceneStateEnum::Game, true, true},
                                           GuideCase{"StepTwo", "2001", false, SceneStateEnum::Home, false, true},
                                           GuideCase{"Complete", "1001", true, SceneStateEnum::Home, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartFlowTest, LaunchDeepLinkIsHandledOnlyAfterEntering) {
  MEOWT_REQUIRE_TEST_BUILD();
  meowt::GuideDataModule::SetGuideComplete(true);
  m_Fake.currentAccount.AlwaysSucceed(m_Account);
  m_Fake.WillAnswerCompliance(500);
  meowt::GameManager* game = Launch("meowt://gifts?code=A%20B&from=mail");
  ASSERT_TRUE(Until([] { return meowt::GameSDKManager::Instance().HasCheckedCompliance(); }));
  EXPECT_FALSE(Logged("codeValue: ")) << "nothing opens before the game is entered";
  // The link is kept exactly as received, with %20 still encoded. Decoding happens only when it is
  // handled after entry.
  EXPECT_EQ(game->GetDeepLinkURL(), "meowt://gifts?code=A%20B&from=mail");
  EndCloudSync();
  ASSERT_TRUE(Entered());
  // The code is everything after "code=", not just the part up to the next ampersand:
  // "A%20B&from=mail" turns into "A B&from=mail".
  EXPECT_TRUE(Logged("codeValue: A B&from=mail"));
  auto* cdk = dynamic_cast<meowt::CdkDialog*>(Framework::UIManager::Instance()->GetUI(Framework::UIPath::CdkDialog));
  ASSERT_NE(cdk, nullptr) << "the gift-code dialog opens once the game is entered";
  EXPECT_EQ(cdk->cdkCode, "A B&from=mail") << "filled in with the decoded code";
  // Handling the link empties the stored URL, so the same link is not left pending.
  EXPECT_TRUE(game->GetDeepLinkURL().empty());
  // A link of another host arriving while the game runs is logged and dropped.
  m_Log.clear();
  // The scheme matches but the host is "shop", not "gifts". The log was cleared just before, so
  // the earlier "codeValue: " line cannot affect the checks below.
  game->OnDeepLinkActivated("meowt://shop?code=X");
  EXPECT_TRUE(Logged("deepLinkUrl: meowt://shop?code=X"));
  EXPECT_FALSE(Logged("codeValue: "));
  EXPECT_TRUE(game->GetDeepLinkURL().empty());
}

// The two offers of the return home.
struct PopCase {
  const char* name;
  bool revive, removeAds, reviewTaken, removeAdsTaken;
  // The dialogs expected on each of two consecutive returns, in opening order. An empty list means
  // that return opens nothing.
  std::vector<std::string> firstReturn, secondReturn;
};

class StartFlowPopFlags : public StartFlowTest, public ::testing::WithParamInterface<PopCase> {};

// Calls the callback that ends a return home directly, without launching the game. The pending
// flags are set once and not again before the second call, so that call shows what the first one
// left over.
TEST_P(StartFlowPopFlags, ReturnHomeShowsAtMostOneOffer) {
  const PopCase& c = GetParam();
  meowt::PlayerDataModule::SetIsGetReviewReward(c.reviewTaken);
  meowt::CombatDataModule::SetRemoveAdsIsGetReward(c.removeAdsTaken);
  GameSceneManager::m_IsPopRevive = c.revive;
  GameSceneManager::m_IsPopRemoveAds = c.removeAds;
  GameSceneManager::OnLoadingHomeCloseCallBack();
  EXPECT_EQ(GameSceneManager::GetSceneState(), SceneStateEnum::Home);
  EXPECT_EQ(m_Dialogs, c.firstReturn);
  // Without this the second comparison would also see the dialogs of the first return.
  m_Dialogs.clear();
  GameSceneManager::OnLoadingHomeCloseCallBack();
  EXPECT_EQ(m_Dialogs, c.secondReturn);
}

const std::string kReview = Framework::UIPath::ReviewDialog;
const std::string kRemoveAds = Framework::UIPath::RemoveAdsDialog;

// With both offers pending, the review comes first and remove-ads waits for the next return. With
// the review already taken, remove-ads moves up to the first return and nothing is left for the
// second. With both taken, the pending flags open nothing.
INSTANTIATE_TEST_SUITE_P(Flags, StartFlowPopFlags,
                         ::testing::Values(PopCase{"BothUntaken", true, true, false, false, {kReview}, {kRemoveAds}},
                                           PopCase{"ReviewTaken", true, true, true, false, {kRemoveAds}, {}},
                                           PopCase{"BothTaken", true, true, true, true, {}, {}},
                                           PopCase{"NoFlags", false, false, false, false, {}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartFlowTest, WonLevelsOfTheTwoParametersSetTheOffers) {
  // Reads the level numbers from the global parameter table, so the test follows the table's data
  // instead of repeating its values.
  const auto param = [](const char* id) { return Table::DataTableManager::Inst().GetDataTableByID<Table::TableGlobalParams>(id)->m_Param; };
  // The tutorial case has to run first: the flags are static and nothing in this test clears them,
  // so a flag set by a later win would spoil these checks.
  meowt::GuideDataModule::SetGuideComplete(false);
  m_Host.OnLevelWon(1, param("1003"), 0);
  m_Host.OnLevelWon(1, param("1005"), 0);
  EXPECT_FALSE(GameSceneManager::m_IsPopRevive) << "a tutorial win sets no offer";
  EXPECT_FALSE(GameSceneManager::m_IsPopRemoveAds);
  meowt::GuideDataModule::SetGuideComplete(true);
  m_Host.OnLevelWon(1, param("1003"), 0);
  EXPECT_TRUE(GameSceneManager::m_IsPopRevive);
  // Checked between the two wins to show that parameter 1003 raises only the first offer and 1005
  // the second.
  EXPECT_FALSE(GameSceneManager::m_IsPopRemoveAds);
  m_Host.OnLevelWon(1, param("1005"), 0);
  EXPECT_TRUE(GameSceneManager::m_IsPopRemoveAds);
}

TEST_F(StartFlowTest, LoadingLabelRoundsHalvesToEven) {
  // 0.125 and 0.375 are exact in binary, so they give true ties: 12.5 goes down to the even 12 and
  // 37.5 goes up to the even 38. Rounding halves up would give 13% for the first.
  const std::vector<std::pair<float, std::string>> cases = {{0.0f, "0%"}, {0.125f, "12%"}, {0.375f, "38%"}, {0.5f, "50%"}, {1.0f, "100%"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(meowt::LoadingUI::FormatProgress(value), text) << value;
  // With no account the flow stops at the login button, which keeps the loading panel open for the
  // checks after the wait.
  m_Fake.currentAccount.AlwaysSucceed(std::nullopt);
  Launch();
  meowt::LoadingUI* loading = Loading();
  ASSERT_NE(loading, nullptr);
  loading->SetProgress(0.5f);
  EXPECT_EQ(loading->m_LabelProgress->GetText(), "50%");
  EXPECT_FLOAT_EQ(loading->m_SliderBar->GetRect().GetSizeDelta().x, 396.0f);
  // The bar shows progress by its width, so the label and the rectangle are both checked for the
  // same value.
  RunFor(1.2);
  EXPECT_EQ(loading->m_LabelProgress->GetText(), "100%");
  EXPECT_FLOAT_EQ(loading->m_SliderBar->GetRect().GetSizeDelta().x, meowt::LoadingUI::kBarWidth);
}

// Each compliance code and what the loading panel shows after it.
struct ComplianceCase {
  int code;
  // The expected reactions: the check is passed, the account is logged out, the login button is
  // shown, and the fallback log line is written.
  bool success, loggedOut, buttonShown, otherLog;
};

class StartFlowCompliance : public StartFlowTest, public ::testing::WithParamInterface<ComplianceCase> {};

// Brings the panel to the point where compliance is awaited, emits a single code and compares
// every visible reaction. The code 500 case then ends the sync to prove that the pass really leads
// into the game.
TEST_P(StartFlowCompliance, CodeLeadsToItsReaction) {
  const ComplianceCase& c = GetParam();
  meowt::GuideDataModule::SetGuideComplete(true);
  m_Fake.currentAccount.AlwaysSucceed(m_Account);
  Launch();
  RunFor(1.2);
  ASSERT_NE(Loading(), nullptr);
  // The button must be hidden beforehand, so that seeing it later can only be a result of the
  // emitted code.
  ASSERT_FALSE(Loading()->IsLoginButtonShown());
  m_Log.clear();
  m_Fake.EmitCompliance(c.code, "msg");
  Step(2);
  EXPECT_EQ(meowt::GameSDKManager::Instance().HasCheckedCompliance(), c.success);
  // Holds for code 500 too: a pass only starts the sync, and the scene stays in Loading until that
  // sync ends.
  EXPECT_EQ(meowt::GameSceneManager::GetSceneState() == SceneStateEnum::Loading, true);
  EXPECT_EQ(m_Fake.archiveList.CallCount(), c.success ? 1u : 0u) << "the first sync follows a pass";
  EXPECT_EQ(m_Fake.CountCalls("Logout"), c.loggedOut ? 1u : 0u);
  EXPECT_EQ(Loading()->IsLoginButtonShown(), c.buttonShown);
  EXPECT_EQ(Logged("其他可选回调"), c.otherLog);
  if (c.success) {
    EndCloudSync();
    EXPECT_TRUE(Entered());
  } else {
    EXPECT_FALSE(Entered());
  }
}

// The rows form four groups: 500 passes; 1000, 1001 and 9002 log out and bring the button back;
// 1100 and 1200 leave all checked states unchanged; 1030 and 1050 only write the fallback log
// line. The code itself serves as the test name, so each code may appear once.
INSTANTIATE_TEST_SUITE_P(Codes, StartFlowCompliance,
                         ::testing::Values(ComplianceCase{500, true, false, false, false}, ComplianceCase{1000, false, true, true, false},
                                           ComplianceCase{1001, false, true, true, false}, ComplianceCase{9002, false, true, true, false},
                                           ComplianceCase{1100, false, false, false, false},
                                           ComplianceCase{1200, false, false, false, false},
                                           ComplianceCase{1030, false, false, false, true},
                                           ComplianceCase{1050, false, false, false, true}),
                         [](const auto& info) { return std::to_string(info.param.code); });

// No account on the device: the button shows; a failed login logs and keeps it shown.
struct LoginCase {
  const char* name;
  sdk::TapError error;
  const char* log;
};

class StartFlowLogin : public StartFlowTest, public ::testing::WithParamInterface<LoginCase> {};

// Goes through the real button: the tap must produce exactly one login request, and its failure
// must leave the player able to try again without compliance ever starting.
TEST_P(StartFlowLogin, FailedLoginKeepsTheButton) {
  MEOWT_REQUIRE_TEST_BUILD();
  m_Fake.currentAccount.AlwaysSucceed(std::nullopt);
  m_Fake.login.WillFail(GetParam().error);
  Launch();
  RunFor(1.2);
  ASSERT_NE(Loading(), nullptr);
  ASSERT_TRUE(Loading()->IsLoginButtonShown()) << "no account: the login button shows";
  ASSERT_TRUE(engine::ScriptedInput::TapOn(Loading()->m_BtnGame->GetGameObject()));
  RunFor(0.5);
  ASSERT_EQ(m_Fake.login.CallCount(), 1u);
  // Pins the permission list and its order, as the vectors are compared element by element.
  EXPECT_EQ(m_Fake.login.Args(0), (std::vector<std::string>{"public_profile", "user_friends"}));
  EXPECT_TRUE(Logged(GetParam().log));
  EXPECT_TRUE(Loading()->IsLoginButtonShown());
  EXPECT_EQ(m_Fake.CountCalls("StartCompliance"), 0u);
}

// The platform error's code and message both reach the log: code 7 with "boom" is written as "[7]
// boom".
INSTANTIATE_TEST_SUITE_P(Faults, StartFlowLogin,
                         ::testing::Values(LoginCase{"Cancelled", sdk::TapError::Cancelled(), "用户取消登录"},
                                           LoginCase{"Failed", sdk::TapError::Platform(7, "boom"), "登录失败，出现异常：[7] boom"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Drives the account manager without launching the game. An absent account and a failing query
// both end in the failure callback, and only the failing query writes a log line.
TEST_F(StartFlowTest, CheckUserLoginStateWithoutAnAccountFails) {
  MEOWT_REQUIRE_TEST_BUILD();
  meowt::GameSDKManager& account = meowt::GameSDKManager::Instance();
  // The fake has to be installed before InitSDK, which hands it the options checked next.
  account.Configure(&m_Fake, "", "");
  account.InitSDK();
  EXPECT_EQ(m_Fake.sdkOptions.region, sdk::TapRegion::MainlandChina);
  EXPECT_FALSE(m_Fake.complianceOptions.showSwitchAccount);
  EXPECT_TRUE(m_Fake.achievementOptions.enableToast);
  // The order matters: the log is not cleared between rounds, so the round that expects no line
  // must come before the one that writes it.
  for (const bool fault : {false, true}) {
    if (fault)
      m_Fake.currentAccount.WillFail(sdk::TapError::Other("broken"));
    else
      m_Fake.currentAccount.WillSucceed(std::nullopt);
    int success = 0, failure = 0;
    // The callbacks hold references to counters local to this round, so the task has to finish
    // within it; the completion check below confirms that.
    const auto task = account.CheckUserLoginState([&] { ++success; }, [&] { ++failure; });
    Step(2);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(success, 0);
    EXPECT_EQ(failure, 1);
    EXPECT_EQ(Logged("本地无有效用户信息"), fault);
  }
  EXPECT_EQ(m_Fake.CountCalls("StartCompliance"), 0u);
}

// A fresh install on the local game platform: the login button, the automatic confirm, the
// compliance pass, the first level; closing its success dialog goes home through the curtain.
TEST_F(StartFlowTest, FreshInstallReachesLevelOneAndGoesHome) {
  MEOWT_REQUIRE_TEST_BUILD();
  sdk::LocalGamePlatform::Options options;
  options.folder = (m_Dir.path / "platform").string();
  options.complianceDelaySeconds = 0.5;
  // Ties the platform's time to the fixture's clock, so the half-second compliance delay passes as
  // frames are stepped rather than in real time.
  options.clock = [this] { return 1.0e9 + m_Clock.Now(); };
  // The fixture owns the platform and Launch receives only a raw pointer, so the object must stay
  // alive as long as the game uses it.
  m_Local = std::make_unique<sdk::LocalGamePlatform>(options);
  Launch({}, m_Local.get());
  ASSERT_NE(Loading(), nullptr);
  EXPECT_EQ(GameSceneManager::GetSceneState(), SceneStateEnum::Loading);
  RunFor(1.2);
  ASSERT_TRUE(Loading()->IsLoginButtonShown());
  ASSERT_TRUE(engine::ScriptedInput::TapOn(Loading()->m_BtnGame->GetGameObject()));
  // One tap has to carry the flow through login, compliance, sync and level loading, hence the
  // larger limit than for the later scene changes.
  ASSERT_TRUE(Until([] { return GameSceneManager::GetSceneState() == SceneStateEnum::Game; }, 1200));
  EXPECT_TRUE(IsOpen(Framework::UIPath::CombatUI));
  EXPECT_FALSE(meowt::GameSDKManager::Instance().GetOpenId().empty());
  Step(30);
  EXPECT_EQ(Loading(), nullptr);

  // The tutorial starts over the level (GuideTest walks it); here the level is left through
  // its plain success dialog, so the guide is set aside.
  EXPECT_TRUE(IsOpen(Framework::UIPath::GuideDialog));
  // Recycled before the guide is marked complete, so the tutorial no longer stands over the level
  // when the success dialog is opened and tapped.
  meowt::GuideManager::Instance().Recycle();
  meowt::GuideDataModule::SetGuideComplete(true);
  meowt::ICombatScreen* screen = meowt::CombatManager::Instance().m_CombatUI.Get();
  ASSERT_NE(screen, nullptr);
  // Opened directly instead of playing the level. With these arguments the panel to look for is
  // CombatSuccessNotDialog.
  screen->OpenSuccessDialog(false, 1);
  RunFor(3.0);
  meowt::CombatSuccessDialogBase* dialog = nullptr;
  ASSERT_TRUE(Framework::UIManager::Instance()->GetUI(Framework::UIPath::CombatSuccessNotDialog, &dialog));
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(engine::ScriptedInput::TapOn(dialog->m_BtnClose->GetGameObject()));
  // The curtain is awaited first, because the scene must be seen in Loading before it reaches
  // Home.
  ASSERT_TRUE(Until([] { return meowt::LoadingSceneUI::Instance() != nullptr && meowt::LoadingSceneUI::Instance()->IsShown(); }, 120));
  EXPECT_EQ(GameSceneManager::GetSceneState(), SceneStateEnum::Loading);
  ASSERT_TRUE(Until([] { return GameSceneManager::GetSceneState() == SceneStateEnum::Home; }, 300));
  EXPECT_TRUE(Logged("捕获到Transition事件，暂停动画播放"));
  EXPECT_TRUE(IsOpen(Framework::UIPath::MainRootUI));
  EXPECT_FALSE(IsOpen(Framework::UIPath::CombatUI));
  Step(5);
  // The curtain must be gone a few frames after arrival, otherwise it would still lie over the
  // play button tapped next.
  EXPECT_EQ(meowt::LoadingSceneUI::Instance(), nullptr);

  // The play button goes back into the next level through the curtain.
  meowt::MainRootUI* root = meowt::MainManager::Instance().GetMainRootUI();
  ASSERT_NE(root, nullptr);
  ASSERT_TRUE(engine::ScriptedInput::TapOn(root->GetMainUI()->m_BtnGame->GetGameObject()));
  ASSERT_TRUE(Until([] { return GameSceneManager::GetSceneState() == SceneStateEnum::Game; }, 300));
  EXPECT_TRUE(IsOpen(Framework::UIPath::CombatUI));
  EXPECT_FALSE(IsOpen(Framework::UIPath::MainRootUI));

  // Two exits in a row (a double tap) make one transition home.
  m_Log.clear();
  // The second call comes with no frame in between, while the first transition is still under way,
  // and must not start another.
  GameSceneManager::OnEnterHome();
  GameSceneManager::OnEnterHome();
  ASSERT_TRUE(Until([] { return GameSceneManager::GetSceneState() == SceneStateEnum::Home; }, 300));
  Step(5);
  int transitions = 0;
  // Counts log lines instead of checking for one, since a plain search could not tell one
  // transition from two.
  for (const std::string& line : m_Log) transitions += line.find("捕获到Transition事件") != std::string::npos ? 1 : 0;
  EXPECT_EQ(transitions, 1);
  EXPECT_TRUE(IsOpen(Framework::UIPath::MainRootUI));
  EXPECT_EQ(meowt::LoadingSceneUI::Instance(), nullptr);
}

}  // namespace
}  // namespace meowt_test
