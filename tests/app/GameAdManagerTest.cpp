/*
 * Checks how GameAdManager turns the events of an advert SDK into the success or failure action of
 * a pending request. The first fixture installs a fake SDK and the tests call the manager's
 * listener methods by hand, so the order of events is theirs to choose. The second installs
 * LocalAdSdk and lets simulated time and taps produce the events. The manager is one shared
 * instance, so both fixtures clear its callbacks before and after a test, and both make their SDK
 * current before InitSDK runs.
 */
#include "app/GameComponents.h"
#include "engine/input/ScriptedInput.h"
#include "platform/ads/AdConst.h"
#include "platform/ads/GameAdManager.h"
#include "sdk/ads/FakeAdSdk.h"
#include "sdk/ads/LocalAdSdk.h"
#include "support/ContentFixture.h"

using meowt::AdConst;
using meowt::GameAdManager;

namespace {

class GameAdManagerTest : public meowt::test::EngineTest {
protected:
  void SetUp() override {
    // SetCurrent has to come before InitSDK, which hands the app id, the key and the listener to
    // the current SDK. Marking the placement ready lets a request reach the screen instead of
    // failing at once.
    EngineTest::SetUp();
    sdk::IAdSdk::SetCurrent(&fake);
    GameAdManager::Instance().ClearCallbacks();
    GameAdManager::Instance().InitSDK("test-app", "test-key");
    fake.ready.insert(Placement());
  }
  void TearDown() override {
    // The pending actions capture this fixture and the SDK pointer refers to its member, so both
    // are dropped before the fixture is destroyed.
    GameAdManager::Instance().ClearCallbacks();
    sdk::IAdSdk::SetCurrent(nullptr);
    EngineTest::TearDown();
  }
  static const std::string& Placement() { return AdConst::PlacementId_reward_video_all(); }
  void Request() {
    GameAdManager::Instance().ShowRewardedAd(
        Placement(), [this] { ++successes; }, [this] { ++failures; });
  }
  sdk::FakeAdSdk fake;
  int successes = 0, failures = 0;
};

TEST_F(GameAdManagerTest, InitStartsTheSdkAndAutoLoadsThePlacement) {
  EXPECT_EQ(fake.appId, "test-app");
  EXPECT_EQ(fake.appKey, "test-key");
  EXPECT_EQ(fake.listener, &GameAdManager::Instance());
  EXPECT_EQ(fake.autoLoaded, std::vector<std::string>{Placement()});
  EXPECT_EQ(Placement().size(), 14u);
}

// Plays each row's events against a fresh request. A request reports one outcome at most:
// whichever of reward, close or failure comes first decides it, and what follows is ignored.
TEST_F(GameAdManagerTest, OutcomesTable) {
  struct Case {
    const char* name;
    std::function<void(sdk::IAdListener&, const std::string&)> events;
    int successes, failures;
  };
  const sdk::AdCallbackInfo info{{"network", "fake"}};
  const Case cases[] = {
      {"reward then close",
       [&](auto& l, auto& p) {
         l.OnReward(p, info);
         l.OnAdVideoClosed(p, info);
       },
       1, 0},
      {"close without reward", [&](auto& l, auto& p) { l.OnAdVideoClosed(p, info); }, 0, 1},
      {"late reward after close",
       [&](auto& l, auto& p) {
         // The close already ends the request as a failure, so the reward after it finds no action
         // left to call.
         l.OnAdVideoClosed(p, info);
         l.OnReward(p, info);
       },
       0, 1},
      {"play failure",
       [&](auto& l, auto& p) {
         // A failed play is followed by a close, yet the failure is counted once, not twice.
         l.OnAdVideoPlayFail(p, 3, "x");
         l.OnAdVideoClosed(p, info);
       },
       0, 1},
      {"load failure while on screen",
       [&](auto& l, auto& p) {
         l.OnAdLoadFail(p, 5, "gone");
         l.OnReward(p, info);
       },
       0, 1},
      {"events for another placement",
       [&](auto& l, auto&) {
         // The pending request is for Placement(), so events with another id must leave it
         // untouched and both counters at 0.
         l.OnReward("otherplacement", info);
         l.OnAdVideoClosed("otherplacement", info);
         l.OnAdLoadFail("otherplacement", 1, "");
       },
       0, 0},
      {"start, end and clicks change nothing",
       [&](auto& l, auto& p) {
         l.OnAdVideoStart(p, info);
         l.OnAdVideoEnd(p, info);
         l.OnAdClick(p, info);
         l.OnAdLoad(p, info);
       },
       0, 0},
  };
  for (const Case& c : cases) {
    successes = failures = 0;
    Request();
    ASSERT_EQ(fake.shown.back(), Placement()) << c.name;
    c.events(GameAdManager::Instance(), Placement());
    EXPECT_EQ(successes, c.successes) << c.name;
    EXPECT_EQ(failures, c.failures) << c.name;
    // The last two rows leave their request pending, so it is cleared here rather than carried on.
    GameAdManager::Instance().ClearCallbacks();
  }
}

TEST_F(GameAdManagerTest, NotReadyFailsAtOnceAndAReplacedRequestNeverHearsBack) {
  fake.ready.clear();
  Request();
  // The failure arrives inside ShowRewardedAd itself, before any SDK event.
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(fake.shown.empty());
  EXPECT_FALSE(GameAdManager::Instance().HasPendingRequest());
  fake.ready.insert(Placement());
  Request();
  // The weights tell the outcomes apart: 10 is one success alone, 1 one failure alone, and 11
  // would mean both ran.
  int second = 0;
  GameAdManager::Instance().ShowRewardedAd(
      Placement(), [&] { second += 10; }, [&] { second += 1; });
  GameAdManager::Instance().OnReward(Placement(), {});
  EXPECT_EQ(successes, 0);
  EXPECT_EQ(failures, 1) << "only the not-ready failure";
  EXPECT_EQ(second, 10);
}

TEST_F(GameAdManagerTest, AbsentActionsEndTheRequestQuietly) {
  // A failure, a reward and a not-ready request without actions each end their request; the
  // next request with actions still hears its own outcome.
  GameAdManager::Instance().ShowRewardedAd(Placement(), nullptr, nullptr);
  // Both actions are null and the request still counts as pending, so being pending does not
  // depend on having an action.
  ASSERT_TRUE(GameAdManager::Instance().HasPendingRequest());
  GameAdManager::Instance().OnAdVideoPlayFail(Placement(), 1, "x");
  EXPECT_FALSE(GameAdManager::Instance().HasPendingRequest());
  GameAdManager::Instance().ShowRewardedAd(Placement(), nullptr, nullptr);
  GameAdManager::Instance().OnReward(Placement(), {});
  GameAdManager::Instance().OnAdVideoClosed(Placement(), {});
  EXPECT_FALSE(GameAdManager::Instance().HasPendingRequest());
  fake.ready.clear();
  GameAdManager::Instance().ShowRewardedAd(Placement(), nullptr, nullptr);
  EXPECT_FALSE(GameAdManager::Instance().HasPendingRequest());
  fake.ready.insert(Placement());
  Request();
  GameAdManager::Instance().OnReward(Placement(), {});
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(failures, 0);
}

// The manager has to let go of the old request before it runs the failure action. If it cleared
// its state afterwards, it would wipe out the request made inside that action.
TEST_F(GameAdManagerTest, AFailureActionMayAskForAnotherAdvert) {
  // The next call replaces this request, so its own failure action stays silent and the close
  // below counts one failure, not two.
  Request();
  GameAdManager::Instance().ShowRewardedAd(
      Placement(), [this] { ++successes; },
      [this] {
        ++failures;
        Request();  // asks again from inside its own failure
      });
  GameAdManager::Instance().OnAdVideoClosed(Placement(), {});
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(GameAdManager::Instance().HasPendingRequest()) << "the new request survives";
  GameAdManager::Instance().OnReward(Placement(), {});
  EXPECT_EQ(successes, 1);
}

// The desktop stand-in: ready after a short load, reward only at the end of the countdown.
class LocalAdSdkTest : public meowt::test::ContentTest {
protected:
  void SetUp() override {
    // Components and assets are in place before an advert is shown, because the local SDK opens a
    // real one whose close button the test taps.
    ContentTest::SetUp();
    meowt::RegisterGameComponents(true);
    for (const char* a :
         {"Assets/UI/Ads/LocalAdvert.prefab", "Assets/UI/Common/dialog_frame.png", "Assets/UI/Common/dialog_ribbon.png",
          "Assets/UI/Common/list_item.png", "Assets/UI/Common/btn_round_base.png", "Assets/UI/Common/btn_close.png",
          "Assets/UI/Common/slices.json", "Assets/Spine/RoomCat/orange_tabby/body.png", "Assets/Spine/RoomCat/orange_tabby/head.png"})
      CopyShipped(a);
    sdk::IAdSdk::SetCurrent(&local);
    GameAdManager::Instance().ClearCallbacks();
    GameAdManager::Instance().InitSDK("test-app", "test-key");
  }
  void TearDown() override {
    GameAdManager::Instance().ClearCallbacks();
    sdk::IAdSdk::SetCurrent(nullptr);
    ContentTest::TearDown();
  }
  sdk::LocalAdSdk local;
  int successes = 0, failures = 0;
};

TEST_F(LocalAdSdkTest, CountdownGrantsTheRewardAndClosingEarlyDoesNot) {
  const std::string& placement = AdConst::PlacementId_reward_video_all();
  EXPECT_FALSE(local.IsReady(placement));
  // Loading takes simulated time: not ready straight after InitSDK, ready after 1.1 seconds.
  RunFor(1.1);
  ASSERT_TRUE(local.IsReady(placement));
  GameAdManager::Instance().ShowRewardedAd(
      placement, [&] { ++successes; }, [&] { ++failures; });
  ASSERT_NE(local.GetOpenAdvert(), nullptr);
  // Two seconds is still inside the countdown, so the tap below closes the advert before its
  // reward.
  RunFor(2);
  engine::ScriptedInput::TapOn(local.GetOpenAdvert()->GetCloseButton()->GetGameObject());
  Step(2);
  EXPECT_EQ(local.GetOpenAdvert(), nullptr);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(successes, 0);
  EXPECT_FALSE(local.IsReady(placement)) << "reloads after each show";
  RunFor(1.1);
  GameAdManager::Instance().ShowRewardedAd(
      placement, [&] { ++successes; }, [&] { ++failures; });
  // This time the countdown runs out. The reward comes while the advert is still open, which is
  // why its close button can be tapped afterwards.
  RunFor(5.1);
  EXPECT_EQ(successes, 1) << "the reward comes when the countdown ends";
  engine::ScriptedInput::TapOn(local.GetOpenAdvert()->GetCloseButton()->GetGameObject());
  Step(2);
  // Still the 1 from the early close: closing after the reward adds no failure.
  EXPECT_EQ(failures, 1);
}

}  // namespace
