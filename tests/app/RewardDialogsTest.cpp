// The reward dialogs over the shipped prefabs and tables: what they show for known, unknown and
// malformed grants, and the half-second close guard.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/GameComponents.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/asset/AddressableManager.h"
#include "framework/event/EventCenter.h"
#include "framework/ui/UIPath.h"
#include "framework/util/TimeUtil.h"
#include "home/GetPropDialog.h"
#include "home/GetRewardDialog.h"
#include "home/MainRootUI.h"
#include "home/MainUI.h"
#include "home/PrivacyDialog.h"
#include "home/PropItem.h"
#include "home/RemoveAdsDialog.h"
#include "home/ReserveConst.h"
#include "home/ReserveDialog.h"
#include "home/ReviewDialog.h"
#include "platform/account/GameSDKManager.h"
#include "platform/config/AppConfig.h"
#include "player/PlayerDataModule.h"
#include "puzzle/CombatDataModule.h"
#include "sdk/native/FakeUrlOpener.h"
#include "sdk/tap/FakeTapPlatform.h"
#include "support/DecorationTestFixture.h"
#include "support/TestBuild.h"

namespace {

// Runs the dialogs without a UI manager: a test instantiates a shipped prefab, calls OnShow itself
// with hand-made parameters, then reads the widgets or calls the press handlers directly. The
// later fixtures derive from this one and add what their dialogs touch: the home menu, a fake
// platform with a recorder for opened panels, then a changed configuration with a fake URL opener.
// Progress and claims live in static data modules, so state set before a dialog opens decides what
// it shows. Each SetUp calls its base first and each TearDown calls its base last.
class RewardDialogsTest : public meowt_test::DecorationTest {
protected:
  void SetUp() override {
    DecorationTest::SetUp();
    meowt::RegisterGameComponents(false);
  }
  template <class T>
  T* Open(const char* address, const Framework::UIParams& params) {
    // Failures are recorded with EXPECT because the fatal ASSERT macros cannot be used in a
    // function that returns a value. The caller therefore gets null for a missing prefab or
    // component and has to check it before using the dialog.
    engine::GameObject* go = engine::Assets::Instantiate(address);
    EXPECT_NE(go, nullptr) << address;
    if (go == nullptr) return nullptr;
    T* dialog = go->GetComponent<T>();
    EXPECT_NE(dialog, nullptr);
    if (dialog != nullptr) dialog->OnShow(params);
    return dialog;
  }
};

TEST_F(RewardDialogsTest, RewardDialogShowsTheRowOrKeepsTheLaidOutTexts) {
  struct Case {
    const char* name;
    Framework::UIParams params;
    const char* shownName;
    bool picture;
  };
  // Only the first case resolves to a table row. The others differ in why they fail (no such id,
  // an empty list, an int where a string is expected) and must all end with the same fallback name
  // and no picture.
  const Case cases[] = {
      {"a known decoration", {std::string("1002")}, "樱花窗台", true},
      {"an id without a row", {std::string("999999")}, "新装扮", false},
      {"no argument", {}, "新装扮", false},
      {"an argument of the wrong type", {42}, "新装扮", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* dialog = Open<meowt::GetRewardDialog>(Framework::UIPath::GetRewardDialog, c.params);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->m_LabelName->GetText(), c.shownName);
    EXPECT_EQ(dialog->m_ImgIcon->GetSprite() != nullptr, c.picture);
  }
}

TEST_F(RewardDialogsTest, CloseButtonAnswersOnlyAfterHalfASecond) {
  auto* dialog = Open<meowt::GetRewardDialog>(Framework::UIPath::GetRewardDialog, {std::string("1002")});
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->m_BtnClose->GetButton()->IsInteractable());
  EXPECT_FALSE(dialog->m_CtnContinue->IsActiveSelf());
  // Steps run at sixty to the second, so the two calls straddle the half-second guard: 20 steps is
  // about 0.33 s and still closed, 40 in total is about 0.67 s and open.
  Step(20);  // a third of a second
  EXPECT_FALSE(dialog->IsCloseReady());
  Step(20);
  EXPECT_TRUE(dialog->IsCloseReady());
  EXPECT_TRUE(dialog->m_BtnClose->GetButton()->IsInteractable());
  EXPECT_TRUE(dialog->m_CtnContinue->IsActiveSelf());
}

TEST_F(RewardDialogsTest, PropDialogListsEachItemInOrderWithItsCount) {
  // The last two entries name nothing that can be drawn: one has an id with no picture, the other
  // has no underscore to split at. They must still take a slot and show their count, so a bad
  // grant stays visible instead of shifting the list.
  const std::vector<meowt::CdkData> items = {{"1_1001", 3}, {"1_1003", 1}, {"1_999", 2}, {"nounderscore", 5}};
  auto* dialog = Open<meowt::GetPropDialog>(Framework::UIPath::GetPropDialog, {items});
  ASSERT_NE(dialog, nullptr);
  // Fatal on purpose: the loop below indexes four items, so a shorter list must stop the test
  // here.
  ASSERT_EQ(dialog->Items().size(), 4u);
  const char* counts[] = {"X3", "X1", "X2", "X5"};
  const bool pictures[] = {true, true, false, false};
  for (std::size_t i = 0; i < 4; ++i) {
    meowt::PropItem* item = dialog->Items()[i].Get();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_LabelCount->GetText(), counts[i]) << i;
    EXPECT_EQ(item->m_ImgIcon->GetSprite() != nullptr, pictures[i]) << i;
    EXPECT_TRUE(item->GetGameObject()->IsActiveSelf());
  }
  // Opening again (a cached panel) rebuilds the list rather than appending to it.
  dialog->OnShow({std::vector<meowt::CdkData>{{"1_1002", 2}}});
  // One item rather than five shows that the four from the first OnShow were dropped.
  EXPECT_EQ(dialog->Items().size(), 1u);
}

}  // namespace

namespace {

// Adds the home menu, whose buttons must react to claims made in a dialog. The combat data cache
// is dropped on both sides of each test, so values cached by one test are not read by the next.
class RemoveAdsDialogTest : public RewardDialogsTest {
protected:
  void SetUp() override {
    RewardDialogsTest::SetUp();
    meowt::CombatDataModule::ForgetCache();
  }
  void TearDown() override {
    // Null unless the test called OpenMenu. The menu is recycled first, while the data and the
    // world it was initialised with are still in place.
    if (m_Menu) m_Menu->Recycle();
    meowt::CombatDataModule::ForgetCache();
    RewardDialogsTest::TearDown();
  }
  // The home menu from the shipped prefab, listening as it does at home.
  meowt::MainUI* OpenMenu() {
    // A failure at any step (asset, instance, root component) falls through as null instead of
    // crashing, so callers assert on the result. The pointer is also kept in m_Menu for the two
    // visibility helpers and for TearDown.
    auto asset = engine::Assets::Load<engine::PrefabAsset>(Framework::UIPath::MainRootUI);
    engine::GameObject* go = asset ? engine::Prefab::Instantiate(asset, nullptr) : nullptr;
    auto* root = go != nullptr ? go->GetComponent<meowt::MainRootUI>() : nullptr;
    m_Menu = root != nullptr ? root->GetMainUI() : nullptr;
    if (m_Menu) m_Menu->Init(root);
    return m_Menu;
  }
  // Dereferences m_Menu without a check, as does the helper below, so OpenMenu must have succeeded
  // first.
  bool MenuShowsRemoveAds() const { return m_Menu->m_BtnRemoveAds->GetGameObject()->IsActiveSelf(); }
  bool MenuShowsReview() const { return m_Menu->m_BtnReview->GetGameObject()->IsActiveSelf(); }
  meowt::MainUI* m_Menu = nullptr;
};

// 2026-01-01 00:00 with no zone: the fields are shown as they stand.
constexpr std::int64_t kNewYear2026 = 621355968000000000LL + 1767225600LL * 10'000'000LL;

TEST_F(RemoveAdsDialogTest, BarCounterAndClaimStateFollowTheWatchedCount) {
  struct Case {
    const char* name;
    int watched;
    bool taken;
    float fraction;
    const char* counter;
    bool claimable;
  };
  // Global parameter "1006" is 5.
  const Case cases[] = {
      {"none watched", 0, false, 0.0f, "0 / 5", false},
      {"three of five", 3, false, 0.6f, "3 / 5", false},
      {"one short", 4, false, 0.8f, "4 / 5", false},
      {"exactly enough", 5, false, 1.0f, "5 / 5", true},
      {"more than needed shows the cap", 7, false, 1.0f, "5 / 5", true},
      {"already taken", 7, true, 1.0f, "5 / 5", false},
  };
  // The fraction is the watched count over the cap of 5, held at 1: three watched gives 0.6, seven
  // gives 1.0 and the counter still reads 5 / 5. Claiming needs both a full count and a reward not
  // yet taken, which is why the last case is full but locked.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both values are set before opening, since the bar, counter and button are checked straight
    // after OnShow with no step in between.
    meowt::CombatDataModule::SetRewardedVideoCount(c.watched);
    meowt::CombatDataModule::SetRemoveAdsIsGetReward(c.taken);
    auto* dialog = Open<meowt::RemoveAdsDialog>(Framework::UIPath::RemoveAdsDialog, {});
    ASSERT_NE(dialog, nullptr);
    EXPECT_FLOAT_EQ(dialog->Fraction(), c.fraction);
    EXPECT_EQ(dialog->m_LabelCount->GetText(), c.counter);
    EXPECT_EQ(dialog->m_BtnClick->GetButton()->IsInteractable(), c.claimable);
    // Locked, it wears the kit's grey button, not a darkened orange one.
    EXPECT_EQ(dialog->m_ImgClick->GetSprite(),
              Framework::AddressableManager::Instance().LoadResource<engine::Sprite>(c.claimable ? meowt::RemoveAdsDialog::ClaimSprite
                                                                                                 : meowt::RemoveAdsDialog::LockedSprite));
    EXPECT_FLOAT_EQ(dialog->m_ImgClick->GetColor().r, 1.0f);
  }
}

// The claim pays only when earned, is kept in the store, and hides the home menu's button.
TEST_F(RemoveAdsDialogTest, ClaimPaysOnlyWhenEarnedAndHidesTheMenusButton) {
  meowt::CombatDataModule::GmLevel(11);  // past "1005": the offer is unlocked
  meowt::CombatDataModule::SetRewardedVideoCount(3);
  // Starting the window at the current game time puts the test inside the offer period, which the
  // menu needs to show its button.
  meowt::CombatDataModule::SetRemoveAdsStartTime(Framework::TimeUtil::GetGameTime());
  ASSERT_NE(OpenMenu(), nullptr);
  ASSERT_TRUE(MenuShowsRemoveAds()) << "the window runs";
  auto* dialog = Open<meowt::RemoveAdsDialog>(Framework::UIPath::RemoveAdsDialog, {});
  ASSERT_NE(dialog, nullptr);
  dialog->OnClickClaim();  // a press that got past the locked button
  EXPECT_FALSE(meowt::CombatDataModule::RemoveAdsIsGetReward());
  EXPECT_TRUE(MenuShowsRemoveAds());
  // The count changes while the same dialog stays open and OnShow is not called again, so the
  // claim has to check the count at the moment of the press.
  meowt::CombatDataModule::SetRewardedVideoCount(5);
  dialog->OnClickClaim();
  EXPECT_TRUE(meowt::CombatDataModule::RemoveAdsIsGetReward());
  EXPECT_FALSE(MenuShowsRemoveAds()) << "the menu hides its button once the reward is claimed";
  meowt::CombatDataModule::ForgetCache();  // the claim is in the store, not only in memory
  EXPECT_TRUE(meowt::CombatDataModule::RemoveAdsIsGetReward());
}

// The review offered on the return home carries no end action; paying through it still hides
// the menu's review button, so that button never leads to a dialog that cannot pay.
TEST_F(RemoveAdsDialogTest, AReviewRewardTakenThroughTheReturnHomeOfferHidesTheMenusButton) {
  // Set before the menu is built, because the review button is expected to be visible as soon as
  // OpenMenu returns.
  meowt::CombatDataModule::SetGameLevelShow(40);
  ASSERT_NE(OpenMenu(), nullptr);
  ASSERT_TRUE(MenuShowsReview());
  meowt::PlayerDataModule::SetIsClickReviewed(true);  // the review page was opened before
  // The empty parameter list stands for the offer without an end action; the press must pay and
  // update the menu without one.
  auto* dialog = Open<meowt::ReviewDialog>(Framework::UIPath::ReviewDialog, {});
  ASSERT_NE(dialog, nullptr);
  dialog->OnClickBtn();
  EXPECT_TRUE(meowt::PlayerDataModule::IsGetReviewReward());
  EXPECT_FALSE(MenuShowsReview());
}

TEST_F(RemoveAdsDialogTest, WindowTextRunsFromTheStartForTheOfferLength) {
  // The end is the start plus the given days at the same hour: 1 January 09 plus 7 days is 8
  // January 09.
  EXPECT_EQ(meowt::RemoveAdsDialog::FormatWindow(engine::DateTime(kNewYear2026 + 9 * engine::DateTime::TicksPerHour), 7),
            "2026年01月01日09时-2026年01月08日09时");
  // One hour before midnight on New Year checks that the year, month and day roll over between the
  // two ends: 31 December 23 plus 7 days is 7 January 23.
  EXPECT_EQ(meowt::RemoveAdsDialog::FormatWindow(engine::DateTime(kNewYear2026 - engine::DateTime::TicksPerHour), 7),
            "2025年12月31日23时-2026年01月07日23时");
  // The maximum date means the window has not started. It has to be caught before the days are
  // added, as no later date can be represented.
  EXPECT_EQ(meowt::RemoveAdsDialog::FormatWindow(engine::DateTime::MaxValue(), 7), meowt::RemoveAdsDialog::NotStartedText);
  meowt::CombatDataModule::SetRemoveAdsStartTime(engine::DateTime(kNewYear2026));
  auto* dialog = Open<meowt::RemoveAdsDialog>(Framework::UIPath::RemoveAdsDialog, {});
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->m_LabelTime->GetText(), "2026年01月01日00时-2026年01月08日00时");  // "1007" is 7 days
}

}  // namespace

namespace {

// Puts a fake platform behind the SDK manager and records panels instead of opening them, so a
// test can tell a press that opened the review page from one that paid.
class ReviewDialogTest : public RewardDialogsTest {
protected:
  void SetUp() override {
    RewardDialogsTest::SetUp();
    meowt::GameSDKManager::Instance().ResetForTests();
    meowt::GameSDKManager::Instance().Configure(&m_Platform, "client", "token");
    // The opener is static and the lambda captures this fixture, while GoogleTest builds a new
    // fixture object for each test. TearDown must clear it, or a later dialog would call into a
    // destroyed object.
    meowt::RewardDialogBase::SetPanelOpener(
        [this](const std::string& path, const Framework::UIParams& params) { m_Opened.emplace_back(path, params); });
  }
  void TearDown() override {
    meowt::RewardDialogBase::SetPanelOpener(nullptr);
    // Drops the manager's pointer to m_Platform before that member is destroyed with the fixture.
    meowt::GameSDKManager::Instance().ResetForTests();
    RewardDialogsTest::TearDown();
  }
  // Each call creates another dialog with its own end action, but all of them raise the same
  // counter, so m_EndActions totals the runs across every dialog a test opened.
  meowt::ReviewDialog* OpenReview() {
    Framework::UIParams params{std::function<void()>([this] { ++m_EndActions; })};
    return Open<meowt::ReviewDialog>(Framework::UIPath::ReviewDialog, params);
  }
  static bool OwnsReward() {  // global parameter "1001" is the house 4006
    const auto& owned = meowt::DecorateDataModule::GetOwnedLists(Table::DecorateTypeEnum::House);
    return std::find(owned.begin(), owned.end(), "4006") != owned.end();
  }

  sdk::FakeTapPlatform m_Platform;
  std::vector<std::pair<std::string, Framework::UIParams>> m_Opened;
  int m_EndActions = 0;
};

TEST_F(ReviewDialogTest, FirstPressOpensTheReviewPageAndNeverPays) {
  meowt::ReviewDialog* dialog = OpenReview();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->m_LabelClick->GetText(), meowt::ReviewDialog::GoReviewText);
  dialog->OnClickBtn();
  EXPECT_EQ(m_Platform.CountCalls("OpenReview"), 1u);
  EXPECT_TRUE(meowt::PlayerDataModule::IsClickReviewed());
  EXPECT_FALSE(meowt::PlayerDataModule::IsGetReviewReward());
  EXPECT_FALSE(OwnsReward());
  EXPECT_TRUE(m_Opened.empty());
  EXPECT_FALSE(dialog->m_BtnClick->GetButton()->IsInteractable());
  // The button stays locked for more than one second and is free by 130 steps, about 2.2 s. Only
  // after that does its label change to taking the reward.
  Step(60);  // one second: still locked
  EXPECT_FALSE(dialog->m_BtnClick->GetButton()->IsInteractable());
  Step(70);
  EXPECT_TRUE(dialog->m_BtnClick->GetButton()->IsInteractable());
  EXPECT_EQ(dialog->m_LabelClick->GetText(), meowt::ReviewDialog::TakeRewardText);
}

TEST_F(ReviewDialogTest, ReopenedAfterTheFirstPressItPaysTheDecorationOnce) {
  OpenReview()->OnClickBtn();
  meowt::PlayerDataModule::ForgetCache();  // a later session: the press is in the store
  meowt::ReviewDialog* dialog = OpenReview();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->m_LabelClick->GetText(), meowt::ReviewDialog::TakeRewardText);
  dialog->OnClickBtn();
  EXPECT_TRUE(OwnsReward());
  EXPECT_TRUE(meowt::PlayerDataModule::IsGetReviewReward());
  ASSERT_EQ(m_Opened.size(), 1u);
  EXPECT_EQ(m_Opened[0].first, Framework::UIPath::GetRewardDialog);
  // The reward dialog takes the decoration id as a std::string in its first parameter; any other
  // type would make it fall back to its laid-out texts.
  EXPECT_EQ(std::any_cast<std::string>(m_Opened[0].second.at(0)), "4006");
  EXPECT_EQ(m_EndActions, 1);
  // A press on a dialog left open (or opened again) pays nothing more.
  dialog->OnClickBtn();
  // A fresh dialog has no memory of the payment, so this press is refused by the stored reward
  // state and not by a flag in the dialog.
  OpenReview()->OnClickBtn();
  EXPECT_EQ(m_Opened.size(), 1u);
  EXPECT_EQ(m_EndActions, 1);
  EXPECT_EQ(m_Platform.CountCalls("OpenReview"), 1u);
}

TEST_F(RewardDialogsTest, PrivacyConfirmRunsItsActionOnceOrNothingWithoutOne) {
  int confirmed = 0;
  auto* dialog = Open<meowt::PrivacyDialog>(Framework::UIPath::PrivacyDialog, {std::function<void()>([&confirmed] { ++confirmed; })});
  ASSERT_NE(dialog, nullptr);
  dialog->OnClickConfirm();
  // The second press on the same dialog must not run the action again; the count stays at 1.
  dialog->OnClickConfirm();
  EXPECT_EQ(confirmed, 1);
  auto* bare = Open<meowt::PrivacyDialog>(Framework::UIPath::PrivacyDialog, {});
  ASSERT_NE(bare, nullptr);
  bare->OnClickConfirm();  // no action: only closes
  EXPECT_EQ(confirmed, 1);
}

}  // namespace

namespace {

// Builds on the review fixture to reuse its panel recorder and end-action counter, and adds a
// campaign configuration and a URL opener that only records.
class ReserveDialogTest : public ReviewDialogTest {
protected:
  void SetUp() override {
    ReviewDialogTest::SetUp();
    meowt::ReserveConst::ResetForTests();
    // The configuration is global, so the original is saved before a changed copy is installed,
    // and TearDown puts it back.
    m_SavedConfig = meowt::AppConfig::Get();
    meowt::AppConfig config = m_SavedConfig;
    // The placeholder appears twice to check that both are replaced with the app id, in the path
    // and in the query.
    config.reserveJumpUrl = "https://store.invalid/app/{0}?app_id={0}&source=outer";
    config.reserveResUrl = "";  // the picture download fails at once
    meowt::AppConfig::Set(config);
    sdk::IUrlOpener::SetCurrent(&m_Opener);
  }
  void TearDown() override {
    sdk::IUrlOpener::SetCurrent(nullptr);
    meowt::AppConfig::Set(m_SavedConfig);
    meowt::ReserveConst::ResetForTests();
    ReviewDialogTest::TearDown();
  }
  // A valid campaign that passes every check; tests change a single thing in it, so a refusal has
  // one cause.
  static meowt::ReserveConfig Campaign() {
    meowt::ReserveConfig c;
    c.app_id = "778899";
    c.reward_id = "4003";
    c.is_open = true;
    return c;
  }
  meowt::ReserveDialog* OpenReserve(const meowt::ReserveConfig& config) {
    // Order matters here: the configuration is the first parameter and the end action the second,
    // unlike the review dialog, which takes the action first.
    Framework::UIParams params{config, std::function<void()>([this] { ++m_EndActions; })};
    return Open<meowt::ReserveDialog>(Framework::UIPath::ReserveDialog, params);
  }
  meowt::AppConfig m_SavedConfig;
  sdk::FakeUrlOpener m_Opener;
};

TEST_F(ReserveDialogTest, OfferedOnlyWhenOpenWellFormedAndNotYetRewarded) {
  MEOWT_REQUIRE_TEST_BUILD();
  struct Case {
    const char* name;
    std::function<void(meowt::ReserveConfig&)> change;
    bool offered;
    const char* logged;
  };
  const Case cases[] = {
      {"open and well formed", [](meowt::ReserveConfig&) {}, true, ""},
      {"closed", [](meowt::ReserveConfig& c) { c.is_open = false; }, false, ""},
      {"no app id", [](meowt::ReserveConfig& c) { c.app_id.clear(); }, false, "缺少 app_id"},
      {"a reward that is no decoration", [](meowt::ReserveConfig& c) { c.reward_id = "abc"; }, false, "reward_id=abc"},
      {"its reward already taken", [](meowt::ReserveConfig&) { meowt::PlayerDataModule::SetReserveRewardIds({"778899"}); }, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared before the change is applied, because the last case writes to this stored list and
    // its entry must survive until IsOffered reads it.
    meowt::PlayerDataModule::SetReserveRewardIds({});
    meowt::ReserveConfig config = Campaign();
    c.change(config);
    // A new capture for each case, so a line logged by an earlier one cannot satisfy the check.
    engine::LogCapture log;
    EXPECT_EQ(meowt::ReserveConst::IsOffered(config), c.offered);
    if (*c.logged != '\0') {
      EXPECT_TRUE(log.Contains(c.logged));
    }
  }
}

TEST_F(ReserveDialogTest, AConfigurationThatCannotBeDownloadedGivesNothingAndALogLine) {
  MEOWT_REQUIRE_TEST_BUILD();
  engine::LogCapture log;
  int calls = 0;
  // Starts with a value on purpose: finding it empty afterwards proves the callback delivered an
  // empty result.
  std::optional<meowt::ReserveConfig> got = Campaign();
  meowt::ReserveConst::FetchConfig([&](std::optional<meowt::ReserveConfig> c) {
    ++calls;
    got = c;
  });
  Step(3);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(got.has_value());
  EXPECT_FALSE(meowt::ReserveConst::ReserveConfig.has_value());
  EXPECT_TRUE(log.Contains("预约配置下载失败"));
}

TEST_F(ReserveDialogTest, FirstPressOpensTheAppPageThenALaterPressPaysOnce) {
  meowt::ReserveDialog* dialog = OpenReserve(Campaign());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->m_LabelClick->GetText(), meowt::ReserveDialog::GoReserveText);
  EXPECT_NE(dialog->m_ImgRewardIcon->GetSprite(), nullptr);
  dialog->OnClickBtn();
  ASSERT_EQ(m_Opener.opened.size(), 1u);
  EXPECT_EQ(m_Opener.opened[0], "https://store.invalid/app/778899?app_id=778899&source=outer");
  // Presses are stored under the app id, not the reward id, so progress belongs to the campaign.
  EXPECT_EQ(meowt::PlayerDataModule::ReserveClickIds(), std::vector<std::string>{"778899"});
  EXPECT_TRUE(m_Opened.empty());
  EXPECT_FALSE(dialog->m_BtnClick->GetButton()->IsInteractable());
  Step(130);
  EXPECT_TRUE(dialog->m_BtnClick->GetButton()->IsInteractable());
  EXPECT_EQ(dialog->m_LabelClick->GetText(), meowt::ReserveDialog::TakeRewardText);

  meowt::PlayerDataModule::ForgetCache();  // reopened later: the press is in the store
  dialog = OpenReserve(Campaign());
  EXPECT_EQ(dialog->m_LabelClick->GetText(), meowt::ReserveDialog::TakeRewardText);
  dialog->OnClickBtn();
  ASSERT_EQ(m_Opened.size(), 1u);
  // The two ids part ways here: the reward id 4003 goes to the reward dialog, while the app id
  // 778899 is stored as rewarded.
  EXPECT_EQ(std::any_cast<std::string>(m_Opened[0].second.at(0)), "4003");
  EXPECT_EQ(meowt::PlayerDataModule::ReserveRewardIds(), std::vector<std::string>{"778899"});
  EXPECT_EQ(m_EndActions, 1);
  dialog->OnClickBtn();
  // Neither the old dialog nor a new one may pay again, run the end action or reopen the app page,
  // hence the unchanged counts below.
  OpenReserve(Campaign())->OnClickBtn();
  EXPECT_EQ(m_Opened.size(), 1u);
  EXPECT_EQ(m_EndActions, 1);
  EXPECT_EQ(m_Opener.opened.size(), 1u);
  EXPECT_FALSE(meowt::ReserveConst::IsOffered(Campaign()));
}

}  // namespace
