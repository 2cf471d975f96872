// The leaderboard, achievement and relation managers over the scriptable platform: every
// result code of the three tables, notifications in any order, the won level's posts with
// and without the guide, and the board id checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/PrefsTestScope.h"
#include "framework/event/EventCenter.h"
#include "home/GuideDataModule.h"
#include "home/HomeCombatHost.h"
#include "platform/MainEvent.h"
#include "platform/account/GameSDKManager.h"
#include "platform/achievement/TapAchievementManager.h"
#include "platform/leaderboard/TapTapLeaderboardManager.h"
#include "platform/overlay/LocalPlatformRows.h"
#include "platform/relation/TapTapRelationManager.h"
#include "sdk/tap/FakeTapPlatform.h"
#include "support/EngineTest.h"
#include "support/TestBuild.h"

namespace meowt_test {
namespace {

using meowt::TapAchievementManager;
using meowt::TapTapLeaderboardManager;
using meowt::TapTapRelationManager;

constexpr const char* kLevelBoard = "levelboard00000001";
constexpr const char* kDecorBoard = "decorboard00000001";

// The text is stored as a std::string because the sink is handed a string_view, which need not
// outlive the call it arrives in.
struct LogLine {
  engine::LogLevel level;
  std::string text;
};

// Drives the real singleton managers against one fake platform per test. The managers outlive each
// test while the fake, the log and the counters are members of the fixture, so whatever SetUp
// hooks up to them has to be undone in TearDown before those members are destroyed.
class PlatformSocialTest : public meowt::test::EngineTest {
protected:
  // The order matters: the managers are reset first so nothing from an earlier test survives, then
  // each one gets the fake through Configure before its Init runs. The sink and the two event
  // listeners come last, so m_Log and the event counters do not include what the managers do
  // during this setup.
  void SetUp() override {
    EngineTest::SetUp();
    ResetManagers();
    meowt::GameSDKManager::Instance().Configure(&m_Fake, {}, {});
    TapTapLeaderboardManager::Instance().Configure(&m_Fake, kLevelBoard, kDecorBoard);
    TapTapLeaderboardManager::Instance().Init();
    TapTapRelationManager::Instance().Configure(&m_Fake);
    TapTapRelationManager::Instance().Init();
    TapAchievementManager::Instance().Configure(&m_Fake);
    TapAchievementManager::Instance().Init();
    m_Sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) { m_Log.push_back({level, std::string(text)}); });
    Framework::EventCenter::AddListener(meowt::MainEvent::MainFriendRedPointChange,
                                        Framework::Callback<>::Bind(this, [this] { ++m_FriendEvents; }));
    Framework::EventCenter::AddListener(meowt::MainEvent::MainAchievementRedPointChange,
                                        Framework::Callback<>::Bind(this, [this] { ++m_AchievementEvents; }));
  }
  // The sink and the listeners capture this, so they are removed before the fixture goes away.
  // RemoveAll drops every listener of the event center, not just the two added here, and
  // ResetManagers takes the pointer to m_Fake away from the managers.
  void TearDown() override {
    engine::Log::RemoveSink(m_Sink);
    Framework::EventCenter::RemoveAll();
    ResetManagers();
    EngineTest::TearDown();
  }
  // Also called in the middle of a test, to put the managers back to the state where no platform
  // is configured.
  static void ResetManagers() {
    TapTapLeaderboardManager::Instance().ResetForTests();
    TapTapRelationManager::Instance().ResetForTests();
    TapAchievementManager::Instance().ResetForTests();
    meowt::GameSDKManager::Instance().ResetForTests();
  }
  // The log lines containing `text`, at `level`.
  int Count(engine::LogLevel level, const std::string& text) const {
    int n = 0;
    // Counts lines, not occurrences: a line that contains the text twice adds one. The level must
    // match as well, so the same words logged at another level are not counted.
    for (const LogLine& line : m_Log) n += line.level == level && line.text.find(text) != std::string::npos ? 1 : 0;
    return n;
  }
  std::size_t Logins() const { return m_Fake.login.CallCount(); }

  PrefsTestScope m_Prefs;
  sdk::FakeTapPlatform m_Fake;
  std::vector<LogLine> m_Log;
  // The id AddSink returned, kept so that TearDown removes this sink and no other.
  int m_Sink = 0;
  // Raised once per broadcast, so a test can tell one broadcast from two.
  int m_FriendEvents = 0;
  int m_AchievementEvents = 0;
};

// The leaderboard's result codes: reported to the listener, and as the platform's error of a
// failed submission. Only "not logged in" starts a login, once per report; a code outside the
// table (and a success reported to the listener) ends in "操作失败: " + the message.
struct BoardCodeCase {
  const char* name;
  int code;
  engine::LogLevel level;
  // The part of the line to look for, matched as a substring at exactly this level.
  const char* text;
  // Logins expected after a single report of the code, 0 or 1 in the table below.
  std::size_t logins;
};

// Runs one table through two routes, the listener's report and a failed submission, so both are
// held to the same line, level and login count for every code.
class BoardCodes : public PlatformSocialTest, public ::testing::WithParamInterface<BoardCodeCase> {};

// The report goes straight to the registered callback, without any submission. Two lines are
// expected from it: the raw code and message at Info, and the table's line at the level that
// belongs to the code.
TEST_P(BoardCodes, ListenerReportLogsTheTableLine) {
  MEOWT_REQUIRE_TEST_BUILD();
  const BoardCodeCase& c = GetParam();
  // Init registered the callback during SetUp; without it the emitted result would have nobody to
  // reach.
  ASSERT_TRUE(m_Fake.HasLeaderboardCallback());
  m_Fake.EmitLeaderboardResult(c.code, "msg-x");
  Step();
  EXPECT_EQ(Count(engine::LogLevel::Info, "Leaderboard callback: " + std::to_string(c.code) + " - msg-x"), 1);
  EXPECT_EQ(Count(c.level, c.text), 1);
  EXPECT_EQ(Logins(), c.logins);
  // The arguments are read just for the case that logs in, since a call record 0 exists only after
  // a login was made.
  if (c.logins > 0) {
    EXPECT_EQ(m_Fake.login.Args(0), (std::vector<std::string>{"public_profile", "user_friends"}));
  }
}

// Here the code arrives as the platform error of a submission. The failure is logged with its
// code, message and board at Error, and then the same table line follows as for a listener report,
// for example the Warning about a missing login for 500102.
TEST_P(BoardCodes, FailedSubmissionLogsItAndTheTableLineAndIsNotSentAgain) {
  MEOWT_REQUIRE_TEST_BUILD();
  const BoardCodeCase& c = GetParam();
  m_Fake.submitScores.WillFail(sdk::TapError::Platform(c.code, "msg-x"));
  TapTapLeaderboardManager::Instance().SubmitScore(kLevelBoard, 7);
  // The submission and its failure are followed by further frames on purpose: a retry in one of
  // them would raise the call count checked at the end above 1.
  Step(3);
  EXPECT_EQ(Count(engine::LogLevel::Error, "Submit score failed: " + std::to_string(c.code) + " - msg-x for boardId: " + kLevelBoard), 1);
  EXPECT_EQ(Count(c.level, c.text), 1);
  EXPECT_EQ(Logins(), c.logins);
  EXPECT_EQ(m_Fake.submitScores.CallCount(), 1u);
}

// The last two cases share one expectation: 123 is not in the table, and 0 is treated no
// differently when it is reported, so both end in the same Error line built from the message. A
// new code needs a row here and gets both tests at once.
INSTANTIATE_TEST_SUITE_P(
    Table, BoardCodes,
    ::testing::Values(BoardCodeCase{"PeriodEnded", 500000, engine::LogLevel::Warning, "排行榜周期已结束，请查看其他周期排行榜", 0},
                      BoardCodeCase{"NotFound", 500001, engine::LogLevel::Error, "排行榜不存在，请检查排行榜ID", 0},
                      BoardCodeCase{"BadParameter", 500002, engine::LogLevel::Error, "参数错误，请检查输入参数", 0},
                      BoardCodeCase{"NoPermission", 500101, engine::LogLevel::Error, "权限不足，请联系管理员", 0},
                      BoardCodeCase{"NotLoggedIn", 500102, engine::LogLevel::Warning, "用户未登录，需要引导用户登录", 1},
                      BoardCodeCase{"Unknown", 500199, engine::LogLevel::Error, "未知错误，请稍后重试", 0},
                      BoardCodeCase{"OutsideTheTable", 123, engine::LogLevel::Error, "操作失败: msg-x", 0},
                      BoardCodeCase{"Success", 0, engine::LogLevel::Error, "操作失败: msg-x", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Both reports arrive before a frame runs, and they are still not merged: a second report does not
// find the first login pending and skip its own.
TEST_F(PlatformSocialTest, TwoNotLoggedInReportsStartTwoLogins) {
  m_Fake.EmitLeaderboardResult(500102, "a");
  m_Fake.EmitLeaderboardResult(500102, "b");
  Step();
  EXPECT_EQ(Logins(), 2u);
}

TEST_F(PlatformSocialTest, SubmissionPostsOneItemAndLogsItsSuccess) {
  MEOWT_REQUIRE_TEST_BUILD();
  // AlwaysSucceed answers every call, so the count of exactly one below is the manager's doing and
  // not the end of a script.
  m_Fake.submitScores.AlwaysSucceed({});
  TapTapLeaderboardManager::Instance().SubmitScore(kDecorBoard, 1);
  Step(2);
  ASSERT_EQ(m_Fake.submitScores.CallCount(), 1u);
  // The fake records a submission as a list of items written as board=score, and one submission
  // carries one item.
  EXPECT_EQ(m_Fake.submitScores.Args(0), (std::vector<std::string>{std::string(kDecorBoard) + "=1"}));
  EXPECT_EQ(Count(engine::LogLevel::Info, std::string("Score submitted successfully: 1 for boardId: ") + kDecorBoard), 1);
}

// The id is checked before the platform is touched, and the call is dropped. The expected line
// ends right after "boardId: " because the id it prints is the empty one.
TEST_F(PlatformSocialTest, EmptyBoardIdIsLoggedAndNothingIsCalled) {
  MEOWT_REQUIRE_TEST_BUILD();
  TapTapLeaderboardManager::Instance().SubmitScore("", 5);
  Step(2);
  EXPECT_EQ(m_Fake.submitScores.CallCount(), 0u);
  EXPECT_EQ(Count(engine::LogLevel::Error, "Leaderboard ID is not set for boardId: "), 1);
}

// TapError::Other carries no platform code, so there is nothing to look up in the table: no
// failure line appears and no login starts. Compare the platform errors above, which log and may
// log in.
TEST_F(PlatformSocialTest, AFaultThatIsNotThePlatformsOnlyEndsTheSubmission) {
  m_Fake.submitScores.WillFail(sdk::TapError::Other("socket closed"));
  TapTapLeaderboardManager::Instance().SubmitScore(kLevelBoard, 3);
  Step(2);
  EXPECT_EQ(Count(engine::LogLevel::Error, "Submit score failed"), 0);
  EXPECT_EQ(Logins(), 0u);
}

// The second argument picks the collection: false opens "public", true opens "friends". Reading
// the calls at index 0 and 1 also shows that SetUp left no earlier call in the fake's list.
TEST_F(PlatformSocialTest, RankButtonsScreenIsThePublicOrFriendsCollection) {
  TapTapLeaderboardManager::Instance().OpenLeaderboard(kLevelBoard, false);
  TapTapLeaderboardManager::Instance().OpenLeaderboard(kLevelBoard, true);
  ASSERT_EQ(m_Fake.CountCalls("OpenLeaderboard"), 2u);
  EXPECT_EQ(m_Fake.GetCalls()[0].args, (std::vector<std::string>{kLevelBoard, "public"}));
  EXPECT_EQ(m_Fake.GetCalls()[1].args, (std::vector<std::string>{kLevelBoard, "friends"}));
}

// Three loads run one after the other, each finished before the next starts, because the second
// depends on the token the first one brought back. The first sends an empty token, the second
// sends "20", and the third fails with 500102 and therefore starts the single login counted at the
// end.
TEST_F(PlatformSocialTest, LoadedPagesKeepTheirTokenForTheNextPage) {
  MEOWT_REQUIRE_TEST_BUILD();
  sdk::TapScorePage page;
  // One row with rank 1 and score 40, which comes back in the log as "Rank: 1, Player: 阿布, Score:
  // 40".
  page.scores.push_back({1, 40, {"o1", "u1", "阿布", ""}});
  page.nextPageToken = "20";
  m_Fake.leaderboardScores.WillSucceed(page);
  // An empty page is a success without rows, which has its own "No scores available" line instead
  // of "Loaded 0 scores".
  m_Fake.leaderboardScores.WillSucceed({});
  m_Fake.leaderboardScores.WillFail(sdk::TapError::Platform(500102, "login"));
  TapTapLeaderboardManager& boards = TapTapLeaderboardManager::Instance();
  boards.LoadLeaderboardScores(kLevelBoard, false, false);
  Step(2);
  boards.LoadLeaderboardScores(kLevelBoard, true, true);
  Step(2);
  boards.LoadLeaderboardScores(kLevelBoard, false, true);
  Step(2);
  EXPECT_EQ(m_Fake.leaderboardScores.Args(0), (std::vector<std::string>{kLevelBoard, "public", "", ""}));
  // The token is carried over although the second load asks for friends and the first asked for
  // the public list: it is kept for the board here, not per collection.
  EXPECT_EQ(m_Fake.leaderboardScores.Args(1), (std::vector<std::string>{kLevelBoard, "friends", "20", ""}));
  EXPECT_EQ(Count(engine::LogLevel::Info, std::string("Loaded 1 scores for boardId: ") + kLevelBoard), 1);
  EXPECT_EQ(Count(engine::LogLevel::Info, "Rank: 1, Player: 阿布, Score: 40"), 1);
  EXPECT_EQ(Count(engine::LogLevel::Info, std::string("No scores available for boardId: ") + kLevelBoard), 1);
  EXPECT_EQ(Count(engine::LogLevel::Error, "Load leaderboard failed: 500102 - login"), 1);
  EXPECT_EQ(Logins(), 1u);
}

// A won level: both achievements advance one step each, the guide's win too; the level board
// gets the shown level only once the guide is complete.
struct WinCase {
  const char* name;
  bool guideComplete;
  int showLevel;
  // The expected items in the board=score form, empty when nothing may reach the board.
  std::vector<std::string> posted;
};

class WonLevel : public PlatformSocialTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WonLevel, AdvancesBothAchievementsByOneAndPostsOnlyAfterTheGuide) {
  // The guide's state is cached in static storage, so the cache is dropped before the test sets
  // its own value and again at the end, where it would otherwise leak into the next test.
  meowt::GuideDataModule::ForgetCache();
  meowt::GuideDataModule::SetGuideComplete(GetParam().guideComplete);
  m_Fake.submitScores.AlwaysSucceed({});
  meowt::HomeCombatHost host(nullptr);
  host.OnLevelWon(GetParam().showLevel, GetParam().showLevel, 0);
  Step(2);
  // The two increments are the first entries of the call list, in the order Clearance_3 and then
  // Clearance_30, both with a step of 1, whether or not the guide is complete.
  ASSERT_EQ(m_Fake.CountCalls("IncrementAchievement"), 2u);
  EXPECT_EQ(m_Fake.GetCalls()[0].args, (std::vector<std::string>{"Clearance_3", "1"}));
  EXPECT_EQ(m_Fake.GetCalls()[1].args, (std::vector<std::string>{"Clearance_30", "1"}));
  std::vector<std::string> posted;
  // The items of all submissions are joined into one list, so an extra submission or an extra item
  // fails the comparison as well.
  for (std::size_t i = 0; i < m_Fake.submitScores.CallCount(); ++i)
    for (const std::string& item : m_Fake.submitScores.Args(i)) posted.push_back(item);
  EXPECT_EQ(posted, GetParam().posted);
  meowt::GuideDataModule::ForgetCache();
}

// With the guide open, level 1 posts nothing. With it complete, shown level 12 gives the single
// item for the level board with score 12.
INSTANTIATE_TEST_SUITE_P(Cases, WonLevel,
                         ::testing::Values(WinCase{"DuringTheGuide", false, 1, {}},
                                           WinCase{"AfterTheGuide", true, 12, {std::string(kLevelBoard) + "=12"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlatformSocialTest, ConfiguredAchievementIdsAreTheOnesAdvanced) {
  // Configuring again replaces the ids in use, without another Init. The one-argument Configure in
  // SetUp leaves the defaults that the won-level tests see.
  TapAchievementManager::Instance().Configure(&m_Fake, "first_three", "first_thirty");
  TapAchievementManager::Instance().IncrementLevel();
  ASSERT_EQ(m_Fake.CountCalls("IncrementAchievement"), 2u);
  EXPECT_EQ(m_Fake.GetCalls()[0].args[0], "first_three");
  EXPECT_EQ(m_Fake.GetCalls()[1].args[0], "first_thirty");
}

// Achievement results: only a success with 70001 lights the dot (and broadcasts); the rest log.
struct AchievementCase {
  const char* name;
  bool success;
  int code;
  bool dot;
  int events;
  // The start of the expected line is enough, as the comparison looks for a substring.
  const char* logged;
};

class AchievementResults : public PlatformSocialTest, public ::testing::WithParamInterface<AchievementCase> {};

TEST_P(AchievementResults, OnlyAReachedAchievementLightsTheDot) {
  MEOWT_REQUIRE_TEST_BUILD();
  const AchievementCase& c = GetParam();
  // Every success case sends this same result, so the difference between 70001 and 70002 comes
  // from the code alone and not from the contents of the result.
  const sdk::TapAchievementResult result{"Clearance_3", 3, 3, true};
  if (c.success)
    m_Fake.EmitAchievementSuccess(c.code, result);
  else
    m_Fake.EmitAchievementFailure("Clearance_3", c.code, "nope");
  Step();
  // The dot and the event go together: the reached case gives the dot and one event, the other
  // four give neither.
  EXPECT_EQ(TapAchievementManager::Instance().IsShowAchievementRedPoint(), c.dot);
  EXPECT_EQ(m_AchievementEvents, c.events);
  EXPECT_EQ(Count(engine::LogLevel::Info, c.logged), 1);
}

// 70002 is the case to keep in mind when changing the condition: it is a success too, but it must
// leave the dot dark.
INSTANTIATE_TEST_SUITE_P(
    Codes, AchievementResults,
    ::testing::Values(
        AchievementCase{"Reached", true, 70001, true, 1, "OnAchievementSuccess code:70001, result:{achievementId:Clearance_3"},
        AchievementCase{"StepsAdded", true, 70002, false, 0, "OnAchievementSuccess code:70002"},
        AchievementCase{"NotFound", false, 80010, false, 0,
                        "OnAchievementFailure achievementId:Clearance_3, errorCode:80010, errorMsg:nope"},
        AchievementCase{"NotLoggedIn", false, 80020, false, 0, "OnAchievementFailure achievementId:Clearance_3, errorCode:80020"},
        AchievementCase{"BadSteps", false, 80030, false, 0, "OnAchievementFailure achievementId:Clearance_3, errorCode:80030"}),
    [](const auto& info) { return std::string(info.param.name); });

// Relation notifications in any order: each reaches the three listener methods, broadcasts
// twice, and the dot follows the latest two counts; 400001 starts one login per notification.
struct Notice {
  int code;
  int fans;
  int unread;
  // What the dot must show once this notice is handled, which depends on this notice's counts and
  // not on earlier ones.
  bool dotAfter;
};

struct RelationCase {
  const char* name;
  std::vector<Notice> notices;
  // The total over all notices of the case, compared once at the end.
  std::size_t logins;
};

class RelationNotices : public PlatformSocialTest, public ::testing::WithParamInterface<RelationCase> {};

// Everything is checked after each notice, not just after the last one, so a wrong state in
// between cannot be hidden by a later notice that corrects it.
TEST_P(RelationNotices, DotFollowsTheLatestCountsAndEachBroadcastsTwice) {
  MEOWT_REQUIRE_TEST_BUILD();
  EXPECT_FALSE(TapTapRelationManager::Instance().IsShowFriendRed());
  int expectedEvents = 0;
  for (const Notice& n : GetParam().notices) {
    m_Fake.EmitRelation(n.code, n.fans, n.unread);
    Step();
    // Two broadcasts per notice hold even when the counts are unchanged or zero, so three notices
    // make 6 events.
    expectedEvents += 2;
    EXPECT_EQ(m_FriendEvents, expectedEvents);
    EXPECT_EQ(TapTapRelationManager::Instance().IsShowFriendRed(), n.dotAfter) << n.fans << "/" << n.unread;
    EXPECT_EQ(TapTapRelationManager::Instance().m_NewFansCount, n.fans);
    EXPECT_EQ(TapTapRelationManager::Instance().m_UnreadMsgCount, n.unread);
  }
  EXPECT_EQ(Logins(), GetParam().logins);
  EXPECT_EQ(Count(engine::LogLevel::Info, "好有好友聊天状态码: "), static_cast<int>(GetParam().notices.size()));
}

// In FansThenUnreadThenNothing the counts 3/0 light the dot, 0/1 keep it lit through the other
// count, and 0/0 put it out. The counts replace each other and are not added up, or the last step
// would still be lit.
INSTANTIATE_TEST_SUITE_P(Orders, RelationNotices,
                         ::testing::Values(RelationCase{"UnreadThenNothing", {{0, 0, 2, true}, {0, 0, 0, false}}, 0},
                                           RelationCase{
                                               "FansThenUnreadThenNothing", {{0, 3, 0, true}, {0, 0, 1, true}, {0, 0, 0, false}}, 0},
                                           RelationCase{"NothingFirst", {{0, 0, 0, false}, {0, 1, 1, true}}, 0},
                                           RelationCase{"NotLoggedInTwice", {{400001, 0, 0, false}, {400001, 0, 0, false}}, 2},
                                           RelationCase{"LoginThenCounts", {{400001, 0, 0, false}, {0, 2, 5, true}}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The getters return at once with 0 and the platform's answer comes later. The log lines carry
// that same 0, and the answers 4 and 6 do not feed the counts behind the dot, which follow the
// notifications.
TEST_F(PlatformSocialTest, RelationCountsAskedForAreZeroUntilThePlatformAnswers) {
  MEOWT_REQUIRE_TEST_BUILD();
  EXPECT_EQ(TapTapRelationManager::Instance().GetNewFansCount(), 0);
  EXPECT_EQ(TapTapRelationManager::Instance().GetUnreadMessageCount(), 0);
  EXPECT_TRUE(m_Fake.AnswerNewFansCount(0, 4));
  EXPECT_TRUE(m_Fake.AnswerUnreadMessageCount(0, 6));
  Step();
  EXPECT_EQ(Count(engine::LogLevel::Info, "新增粉丝数量: 0"), 1);
  EXPECT_EQ(Count(engine::LogLevel::Info, "未读消息数量: 0"), 1);
  // The late answers change nothing the dot reads.
  EXPECT_FALSE(TapTapRelationManager::Instance().IsShowFriendRed());
}

// Runs one set of calls twice, first with the managers reset and then with the fake configured, so
// the first half's zero calls can be trusted to mean something.
TEST_F(PlatformSocialTest, ManagersWithoutAPlatformLogAndCallNothing) {
  MEOWT_REQUIRE_TEST_BUILD();
  const auto callEach = [] {
    TapTapLeaderboardManager::Instance().SubmitScore(kLevelBoard, 1);
    TapAchievementManager::Instance().IncrementLevel();
    TapTapRelationManager::Instance().Prepare();
    TapTapRelationManager::Instance().StartMessenger();
  };
  ResetManagers();
  // The list is compared with its length at this point instead of with zero, so calls made earlier
  // in the test's setup do not matter.
  const std::size_t callsBefore = m_Fake.GetCalls().size();
  callEach();
  Step();
  EXPECT_EQ(m_Fake.submitScores.CallCount(), 0u);
  EXPECT_EQ(m_Fake.GetCalls().size(), callsBefore);
  // Each operation names itself in its own warning.
  for (const char* line : {"排行榜未配置，忽略调用: SubmitScore", "成就未配置，忽略调用: IncrementAchievement",
                           "好友模块未配置，忽略调用: Prepare", "好友模块未配置，忽略调用: StartMessenger"})
    EXPECT_GE(Count(engine::LogLevel::Warning, line), 1) << line;
  // The same calls reach the fake once the managers hold it again: the silence above came
  // from the missing platform, not from calls the fake would not have seen.
  TapTapLeaderboardManager::Instance().Configure(&m_Fake, kLevelBoard, kDecorBoard);
  // Init is not repeated: Configure alone is enough for these calls to reach the platform.
  TapTapRelationManager::Instance().Configure(&m_Fake);
  TapAchievementManager::Instance().Configure(&m_Fake);
  callEach();
  Step();
  EXPECT_EQ(m_Fake.submitScores.CallCount(), 1u);
  // IncrementLevel alone accounts for two calls, so a growth of three needs at least one from
  // another manager too.
  EXPECT_GE(m_Fake.GetCalls().size(), callsBefore + 3);
}

}  // namespace
}  // namespace meowt_test

namespace meowt_test {
namespace {

// Other players' names reach the generic avatar as they are: its letter is one whole UTF-8
// character, "?" for an empty or broken name.
TEST(LocalPlatformAvatar, InitialIsTheFirstWholeCharacterOrAQuestionMark) {
  struct Case {
    const char* name;
    std::string text;
    std::string initial;
  };
  // The broken names each fail in their own way: E9 opens a three-byte character but "cut short"
  // has one byte after it, 98 can only continue a character, and FF never occurs in UTF-8. The E9
  // literal is split from "ab" because a and b are hex digits and would otherwise be read as part
  // of the escape.
  const Case cases[] = {
      {"empty", "", "?"},
      {"ascii", "abc", "a"},
      {"chinese", "阿布", "阿"},
      {"four bytes", "\xF0\x9F\x90\xB1 cat", "\xF0\x9F\x90\xB1"},
      {"cut short", "\xE9\x98", "?"},
      {"lone continuation", "\x98\x98", "?"},
      {"bad continuation",
       "\xE9"
       "ab",
       "?"},
      {"no such lead", "\xFF\xFF", "?"},
  };
  for (const Case& c : cases) EXPECT_EQ(meowt::LocalPlatformRows::Initial(c.text), c.initial) << c.name;
  // The color is a function of the name, so the same player keeps the same color from one call to
  // the next.
  EXPECT_EQ(meowt::LocalPlatformRows::AvatarColor("阿布"), meowt::LocalPlatformRows::AvatarColor("阿布"));
}

}  // namespace
}  // namespace meowt_test
