/*
 * Checks how FakeTapPlatform is scripted. A call slot such as login or archiveData hands out
 * queued outcomes first, then its standing outcome, and otherwise leaves the task pending until
 * the test completes it by call index. Delayed outcomes wait for Advance to move the fake clock,
 * while callbacks and listener results wait in engine::MainThreadDispatcher for a Drain. Arguments
 * are recorded on the slots, and calls without a task are listed by name in GetCalls.
 */
#include "sdk/TapTestSupport.h"
#include "sdk/tap/FakeTapPlatform.h"

namespace meowt::test {
namespace {

using sdk::FakeTapPlatform;
using sdk::TapAccount;
using sdk::TapError;
using sdk::TapErrorKind;
using sdk::TapTask;

using FakeTapPlatformTest = TapTest;

TEST_F(FakeTapPlatformTest, QueuedOutcomesComeFirstThenTheStandingOneThenPending) {
  FakeTapPlatform fake;
  // Outcomes are used in the order they were queued. The third login finds the queue empty and no
  // standing outcome, so it stays pending.
  fake.login.WillFail(TapError::Cancelled());
  fake.login.WillSucceed({"open", "union", "name", ""});
  const auto cancelled = fake.LoginWithScopes({"public_profile", "user_friends"});
  const auto ok = fake.LoginWithScopes({});
  const auto pending = fake.LoginWithScopes({});
  EXPECT_EQ(Fault(cancelled).kind, TapErrorKind::Cancelled);
  EXPECT_EQ(Value(ok).openId, "open");
  EXPECT_FALSE(pending.IsCompleted());
  // Arguments are kept per call index, and later calls do not replace them.
  EXPECT_EQ(fake.login.Args(0), (std::vector<std::string>{"public_profile", "user_friends"}));

  // The standing failure is set first, yet the queued success still goes first, and once only.
  fake.currentAccount.AlwaysFail(TapError::Other("cannot tell"));
  fake.currentAccount.WillSucceed(std::nullopt);
  // The result is an empty optional, meaning no account, which is different from a fault.
  EXPECT_FALSE(Value(fake.GetCurrentAccount()).has_value());
  for (int i = 0; i < 2; ++i) EXPECT_EQ(Fault(fake.GetCurrentAccount()).message, "cannot tell");
  // Hold ends the standing failure, so the next call waits for the test.
  fake.currentAccount.Hold();
  EXPECT_FALSE(fake.GetCurrentAccount().IsCompleted());
  EXPECT_EQ(fake.currentAccount.PendingCount(), 1u);
}

TEST_F(FakeTapPlatformTest, PendingCallsCompleteInTheOrderTheTestChooses) {
  FakeTapPlatform fake;
  std::vector<std::string> order;
  const std::vector<std::string> uuids = {"u0", "u1", "u2"};
  for (const std::string& uuid : uuids) {
    fake.GetArchiveData(uuid, "f").Then([&order, uuid](const TapTask<std::string>& t) {
      order.push_back(uuid + "=" + (t.IsFaulted() ? t.Error()->ToString() : *t.Result()));
    });
  }
  EXPECT_EQ(fake.archiveData.PendingCount(), 3u);
  // The index names the call, not its place among those still waiting: after calls 2 and 0 are
  // done, the last one is still 1.
  EXPECT_TRUE(fake.archiveData.Succeed(2, "bytes2"));
  EXPECT_TRUE(fake.archiveData.Fail(0, TapError::Platform(404, "gone")));
  engine::MainThreadDispatcher::Drain();
  EXPECT_TRUE(fake.archiveData.Succeed(1, "bytes1"));
  // A task completes once. The second attempt returns false and adds nothing to the order below.
  EXPECT_FALSE(fake.archiveData.Succeed(1, "again"));
  engine::MainThreadDispatcher::Drain();
  // Continuations follow the order of completion, not the order of the calls.
  EXPECT_EQ(order, (std::vector<std::string>{"u2=bytes2", "u0=[404] gone", "u1=bytes1"}));
  EXPECT_EQ(fake.archiveData.Args(1), (std::vector<std::string>{"u1", "f"}));
}

TEST_F(FakeTapPlatformTest, DelayedOutcomesCompleteWhenTheFakeClockReachesThem) {
  FakeTapPlatform fake;
  // The queue pairs the 2 second outcome with the first call and the 1 second one with the next,
  // so the later call finishes first.
  fake.archiveList.WillSucceed({}, 2.0);
  fake.archiveList.WillFail(TapError::Platform(1, "offline"), 1.0);
  const auto slow = fake.GetArchiveList();
  const auto fast = fake.GetArchiveList();
  fake.Advance(0.5);
  EXPECT_FALSE(slow.IsCompleted() || fast.IsCompleted());
  fake.Advance(0.5);
  EXPECT_TRUE(fast.IsFaulted());
  EXPECT_FALSE(slow.IsCompleted());
  // The clock now stands at 0.5 + 0.5 + 1.0 = 2 seconds, which is exactly when the slow call is
  // due.
  fake.Advance(1.0);
  EXPECT_TRUE(Value(slow).empty());
}

TEST_F(FakeTapPlatformTest, ComplianceAnswersAndEmittedResultsReachTheListenersOnTheMainThread) {
  FakeTapPlatform fake;
  std::vector<int> codes;
  fake.SetComplianceCallback([&](int code, const std::string&) { codes.push_back(code); });
  // One answer is scripted for two starts, so the code 500 may arrive only once.
  fake.WillAnswerCompliance(500, "", 0.5);
  fake.StartCompliance("union-1");
  fake.StartCompliance("union-2");  // no answer scripted
  fake.EmitCompliance(1050);
  // Even a result emitted on the test's own thread waits in the queue until a Drain.
  EXPECT_TRUE(codes.empty());
  engine::MainThreadDispatcher::Drain();
  fake.Advance(0.5);
  engine::MainThreadDispatcher::Drain();
  // 1050 was drained before the clock reached 0.5 seconds, hence it comes ahead of 500.
  EXPECT_EQ(codes, (std::vector<int>{1050, 500}));
  EXPECT_EQ(fake.CountCalls("StartCompliance"), 2u);
  // Index 1 is the second start: setting the callback leaves no entry in the call list.
  EXPECT_EQ(fake.GetCalls()[1].args, std::vector<std::string>{"union-2"});

  struct Relation final : sdk::ITapRelationListener {
    std::vector<std::string> seen;
    void OnMessengerCodeResult(int code) override { seen.push_back("code" + std::to_string(code)); }
    void OnNewFansCountChanged(int, int n) override { seen.push_back("fans" + std::to_string(n)); }
    void OnUnreadMessageCountChanged(int, int n) override { seen.push_back("unread" + std::to_string(n)); }
  } relation;
  fake.SetRelationListener(&relation);
  // One emission reaches the listener as three events: the code, the fans and the unread messages.
  fake.EmitRelation(0, 0, 2);
  int fans = -1, unread = -1;
  fake.GetNewFansCount([&](int n) { fans = n; });
  fake.GetUnreadMessageCount([&](int n) { unread = n; });
  // Count callbacks are answered by index as well, each once, so the 8 below gets lost.
  EXPECT_TRUE(fake.AnswerUnreadMessageCount(0, 7));
  EXPECT_FALSE(fake.AnswerUnreadMessageCount(0, 8));
  engine::MainThreadDispatcher::Drain();
  EXPECT_EQ(relation.seen, (std::vector<std::string>{"code0", "fans0", "unread2"}));
  EXPECT_EQ(unread, 7);
  // -1 is the starting value and shows that the fans callback has not run yet.
  EXPECT_EQ(fans, -1);
  EXPECT_TRUE(fake.AnswerNewFansCount(0, 3));
  engine::MainThreadDispatcher::Drain();
  EXPECT_EQ(fans, 3);
}

TEST_F(FakeTapPlatformTest, CallsWithoutTasksAreRecordedWithTheirArguments) {
  FakeTapPlatform fake;
  sdk::TapSdkOptions options;
  options.clientId = "id";
  fake.GetCore().Init(options, {}, {false});
  fake.GetLeaderboard().OpenLeaderboard("board", sdk::TapLeaderboardCollection::Friends);
  fake.GetAchievement().IncrementAchievement("Clearance_3", 1);
  fake.GetRelation().InviteTeam("team");
  fake.GetLogin().Logout();
  fake.GetReview().OpenReview();
  // SubmitScores returns a task, so it needs an outcome before Value can read a result.
  fake.submitScores.AlwaysSucceed({});
  Value(fake.GetLeaderboard().SubmitScores({{"level", 12}}));
  EXPECT_TRUE(fake.IsInitialized());
  EXPECT_EQ(fake.sdkOptions.clientId, "id");
  EXPECT_FALSE(fake.achievementOptions.enableToast);
  EXPECT_EQ(fake.submitScores.Args(0), std::vector<std::string>{"level=12"});
  std::vector<std::string> names;
  for (const auto& call : fake.GetCalls()) names.push_back(call.name + (call.args.empty() ? "" : ":" + call.args[0]));
  // Init and SubmitScores are missing from this list: their traces are the stored options and the
  // slot's arguments.
  EXPECT_EQ(names, (std::vector<std::string>{"OpenLeaderboard:board", "IncrementAchievement:Clearance_3", "InviteTeam:team", "Logout",
                                             "OpenReview"}));
}

TEST_F(FakeTapPlatformTest, EmissionsAfterTheFakeIsGoneAreDropped) {
  int calls = 0;
  {
    // The inner scope destroys the fake while its result is still queued. The counter outlives it,
    // so a late delivery would show up as 1.
    FakeTapPlatform fake;
    fake.SetCloudSaveCallback([&](int) { ++calls; });
    fake.EmitCloudSaveResult(400001);
  }
  engine::MainThreadDispatcher::Drain();
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace meowt::test
