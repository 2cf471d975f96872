/*
 * Checks how a promise, its task and the main-thread dispatcher work together. Completing a
 * promise settles the task at once, but continuations wait for MainThreadDispatcher::Drain. The
 * tests therefore drain before they expect what a continuation wrote.
 */
#include <thread>
#include <vector>

#include "sdk/TapTestSupport.h"

namespace meowt::test {
namespace {

using sdk::TapError;
using sdk::TapPromise;
using sdk::TapTask;

using TapTaskTest = TapTest;

TEST_F(TapTaskTest, ContinuationsRunOnlyFromTheDispatcherAndOnce) {
  TapPromise<int> promise;
  std::vector<int> seen;
  promise.GetTask().Then([&](const TapTask<int>& t) { seen.push_back(*t.Result()); });
  EXPECT_TRUE(promise.Resolve(7));
  EXPECT_TRUE(seen.empty()) << "a continuation must not run inside the completing call";
  // The first outcome stands: a later Resolve or Fail returns false and the value stays 7.
  EXPECT_FALSE(promise.Resolve(8));
  EXPECT_FALSE(promise.Fail(TapError::Other("late")));
  engine::MainThreadDispatcher::Drain();
  promise.GetTask().Then([&](const TapTask<int>& t) { seen.push_back(*t.Result() * 10); });
  engine::MainThreadDispatcher::Drain();
  EXPECT_EQ(seen, (std::vector<int>{7, 70}));
  EXPECT_FALSE(promise.GetTask().IsFaulted());
}

TEST_F(TapTaskTest, FaultsCarryTheirKindAndFullText) {
  struct Case {
    TapError error;
    std::string text;
  };
  const Case cases[] = {
      {TapError::Platform(500102, "用户未登录"), "[500102] 用户未登录"},
      {TapError::Cancelled("用户取消登录"), "cancelled: 用户取消登录"},
      {TapError::Other("disk full"), "disk full"},
  };
  for (const Case& c : cases) {
    const TapTask<int> task = TapTask<int>::FromError(c.error);
    // Checked before Fault(), which drains the queue: FromError must give a completed task by
    // itself.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(Fault(task).kind, c.error.kind);
    EXPECT_EQ(task.Error()->ToString(), c.text);
    EXPECT_FALSE(task.Result().has_value());
  }
}

TEST_F(TapTaskTest, CompletionFromAnotherThreadIsSeenByPollingAndContinuations) {
  TapPromise<std::string> promise;
  bool ran = false;
  promise.GetTask().Then([&](const TapTask<std::string>& t) { ran = t.Result() == std::optional<std::string>("done"); });
  // The lambda's copy of the promise completes the same task. `ran` is written only by Drain on
  // this thread, so it needs no lock.
  std::thread worker([promise] { promise.Resolve("done"); });
  worker.join();
  EXPECT_TRUE(promise.GetTask().IsCompleted());
  EXPECT_FALSE(ran);
  engine::MainThreadDispatcher::Drain();
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace meowt::test
