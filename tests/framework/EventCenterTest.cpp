/*
 * Checks how listeners are registered under a string key, matched for removal and run by a
 * broadcast. Tests bind callbacks to small recording objects, broadcast, and compare the recorded
 * calls, whose order shows who ran and when. The registry is static and outlives a test, so the
 * fixture empties it before and after each one. A captured log tells a refusal that reports an
 * error from a call that quietly does nothing.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/event/EventCenter.h"

using engine::LogCapture;
using engine::LogLevel;
using Framework::Callback;
using Framework::EventCenter;

namespace {

enum class Kind { A = 1, B = 2 };

// Appends its name to the test's call list, with the enum's number or "-other" added to show which
// method ran. It does not own the list, which has to outlive it.
struct Listener {
  std::vector<std::string>* calls;
  std::string name;
  void OnEvent() { calls->push_back(name); }
  void OnKind(Kind k) { calls->push_back(name + std::to_string(static_cast<int>(k))); }
  void OnOther() { calls->push_back(name + "-other"); }
};

class EventCenterTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Log::SetStderrEnabled(false);
    EventCenter::RemoveAll();
  }
  void TearDown() override {
    // Registrations point at objects local to the test body, which are already gone here. They are
    // dropped before another test can broadcast to them.
    EventCenter::RemoveAll();
    engine::Log::SetStderrEnabled(true);
  }
  std::vector<std::string> calls;
};

TEST_F(EventCenterTest, SameListenerAddedTwiceRunsTwiceAndOneRemovalLeavesOne) {
  Listener a{&calls, "a"};
  EventCenter::AddListener("K", Callback<>(&a, &Listener::OnEvent));
  EventCenter::AddListener("K", Callback<>(&a, &Listener::OnEvent));
  EventCenter::Broadcast("K");
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "a"}));
  // A freshly built callback for the same target and method removes one registration.
  EventCenter::RemoveListener("K", Callback<>(&a, &Listener::OnEvent));
  calls.clear();
  EventCenter::Broadcast("K");
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(EventCenterTest, ListenerIdentityIsTargetAndMethod) {
  Listener a{&calls, "a"}, b{&calls, "b"};
  EventCenter::AddListener("K", Callback<>(&a, &Listener::OnEvent));
  EventCenter::AddListener("K", Callback<>(&b, &Listener::OnEvent));
  EventCenter::AddListener("K", Callback<>(&a, &Listener::OnOther));
  EventCenter::RemoveListener("K", Callback<>(&b, &Listener::OnOther));  // not registered: no change
  EventCenter::RemoveListener("K", Callback<>(&a, &Listener::OnEvent));
  EventCenter::Broadcast("K");
  // The remaining listeners run in the order they were added, and removing the first does not
  // disturb it.
  EXPECT_EQ(calls, (std::vector<std::string>{"b", "a-other"}));
}

TEST_F(EventCenterTest, MismatchedSignatureIsRefusedWithTheMessage) {
  Listener a{&calls, "a"};
  LogCapture log;
  EventCenter::AddListener("K", Callback<>(&a, &Listener::OnEvent));
  // The first listener fixes the signature for its key. This one takes a Kind, so it is refused
  // with an error and the count stays at 1.
  EventCenter::AddListener("K", Callback<Kind>(&a, &Listener::OnKind));
  EXPECT_TRUE(log.Has(LogLevel::Error, "K 所要添加的类型不一致,无法进行添加!"));
  EXPECT_EQ(EventCenter::ListenerCount("K"), 1u);
  EventCenter::Broadcast("K");
  EventCenter::Broadcast("K", Kind::A);  // wrong arity: silently nothing
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
  // Removal checks the signature as well: a mismatch is logged and the registered listener stays.
  EventCenter::RemoveListener("K", Callback<Kind>(&a, &Listener::OnKind));
  EXPECT_TRUE(log.Has(LogLevel::Error, "K 移除的两个事件类型不一致,无法移除"));
  EXPECT_EQ(EventCenter::ListenerCount("K"), 1u);
}

TEST_F(EventCenterTest, RemovingTheLastListenerDropsTheKey) {
  Listener a{&calls, "a"};
  EventCenter::AddListener("K", Callback<>(&a, &Listener::OnEvent));
  EventCenter::RemoveListener("K", Callback<>(&a, &Listener::OnEvent));
  // The signature goes with the key, so the Kind listener refused in the previous test's situation
  // is accepted here.
  EXPECT_FALSE(EventCenter::HasKey("K"));
  LogCapture log;
  EventCenter::AddListener("K", Callback<Kind>(&a, &Listener::OnKind));
  EventCenter::Broadcast("K", Kind::B);
  // Kind::B has the value 2, hence "a2".
  EXPECT_EQ(calls, (std::vector<std::string>{"a2"}));
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(EventCenterTest, QuietCasesLogNothing) {
  Listener a{&calls, "a"};
  LogCapture log;
  EventCenter::Broadcast("Nobody");
  EventCenter::RemoveListener("Nobody", Callback<>(&a, &Listener::OnEvent));
  EventCenter::AddListener("K", Callback<Kind>(&a, &Listener::OnKind));
  EventCenter::Broadcast("K", 1);  // int is not Kind
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(EventCenterTest, BroadcastRunsTheSnapshotTakenWhenItBegan) {
  Listener b{&calls, "b"};
  int selfRuns = 0;
  // Only the address of owner matters. It serves as the target that identifies the bound
  // callbacks.
  const int owner = 0;
  Callback<> self = Callback<>::Bind(&owner, [&] {
    ++selfRuns;
    EventCenter::AddListener("K", Callback<>(&b, &Listener::OnEvent));  // joins next time
    EventCenter::RemoveListener("K", Callback<>::Bind(&owner, [] {}));  // other lambda type: kept
  });
  EventCenter::AddListener("K", self);
  EventCenter::Broadcast("K");
  EXPECT_TRUE(calls.empty());
  // This snapshot holds self and the b added during the first broadcast. Self adds b once more
  // while running, but that copy has to wait too, so b is recorded once.
  EventCenter::Broadcast("K");
  EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
  EXPECT_EQ(selfRuns, 2);
}

TEST_F(EventCenterTest, ThrowingListenerStopsTheBroadcast) {
  Listener b{&calls, "b"};
  const int owner = 0;
  // Registered ahead of b on purpose: the exception leaves Broadcast at once, so b is not reached.
  EventCenter::AddListener("K", Callback<>::Bind(&owner, [] { throw std::runtime_error("boom"); }));
  EventCenter::AddListener("K", Callback<>(&b, &Listener::OnEvent));
  EXPECT_THROW(EventCenter::Broadcast("K"), std::runtime_error);
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventCenterTest, FiveArgumentsAndFreeFunctions) {
  static int total = 0;
  // A static is initialised once per process, so it is reset here in case the test runs again.
  // Being static also lets the lambda use it without a capture, which the conversion to a plain
  // function pointer by the unary plus requires.
  total = 0;
  EventCenter::AddListener("Sum",
                           Callback<int, int, int, int, int>(+[](int a, int b, int c, int d, int e) { total += a + b + c + d + e; }));
  EventCenter::Broadcast("Sum", 1, 2, 3, 4, 5);
  EXPECT_EQ(total, 15);
}

}  // namespace
