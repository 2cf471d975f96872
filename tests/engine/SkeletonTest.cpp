/*
 * Checks the skeleton runtime on a tiny cat written inline as JSON, so nothing is read from the
 * assets folder. Each playback test parses its own data, starts an animation on an AnimationState,
 * and steps the clock with Update, which also calls the listeners. Where a pose matters, Apply
 * writes it to a Skeleton, whose bones and slots are then read. The last test feeds the parser
 * broken skeletons and expects a null result with a reason.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

using namespace engine;

namespace {

// The tests find parts by index, so the order here matters: bones are 0 root, 1 body, 2 tail, and
// slots are 0 tail, 1 body, 2 eyes. The grey skin deliberately has a body picture and a tail
// colour but no tail or eye pictures, which the fallback test needs.
const char* kCat = R"({
  "size": [75, 150],
  "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 40},
            {"name": "tail", "parent": "body", "y": -30, "rotation": 10}],
  "slots": [{"name": "tail", "bone": "tail", "attachment": "tail"},
            {"name": "body", "bone": "body", "attachment": "body"},
            {"name": "eyes", "bone": "body", "attachment": "open"}],
  "skins": {
    "default": {"attachments": {
      "tail": {"tail": {"image": "Assets/Cat/orange/tail.png", "width": 20, "height": 40}},
      "body": {"body": {"image": "Assets/Cat/orange/body.png", "width": 60, "height": 90}},
      "eyes": {"open": {"image": "Assets/Cat/eyes_open.png"}, "closed": {"image": "Assets/Cat/eyes_closed.png"}}}},
    "grey": {"attachments": {"body": {"body": {"image": "Assets/Cat/grey/body.png", "width": 60, "height": 90}}},
             "colors": {"tail": "#808080"}}},
  "animations": {
    "idle": {"duration": 1.0,
      "bones": {"body": {"translate": [{"time": 0, "y": 0}, {"time": 0.5, "y": 10}, {"time": 1.0, "y": 0}]},
                "tail": {"rotate": [{"time": 0, "angle": 0, "curve": "stepped"}, {"time": 0.5, "angle": 30}]}},
      "slots": {"eyes": {"attachment": [{"time": 0, "name": "open"}, {"time": 0.8, "name": "closed"}]}},
      "events": [{"time": 0.25, "name": "step"}]},
    "hit": {"duration": 0.4, "bones": {"body": {"scale": [{"time": 0, "x": 1.2, "y": 0.8}, {"time": 0.4, "x": 1, "y": 1}]}}}
  }})";

std::shared_ptr<SkeletonData> Load() {
  std::string error;
  // This nlohmann overload throws on malformed text, while a skeleton that is valid JSON but
  // refused by SkeletonData::Parse shows up as a null result with its reason in error.
  auto data = SkeletonData::Parse(nlohmann::json::parse(kCat), "test", &error);
  EXPECT_TRUE(data) << error;
  return data;
}

TEST(SkeletonTest, LoopingEntryCompletesEachCycleAndFiresEventsAtTheirTime) {
  auto data = Load();
  AnimationState state(data);
  auto entry = state.SetAnimation(0, "idle", true);
  int completes = 0;
  std::vector<float> eventTimes;
  entry->Complete = [&](TrackEntry&) { ++completes; };
  entry->Event = [&](TrackEntry& e, const std::string& name) {
    EXPECT_EQ(name, "step");
    // Track time keeps counting across loops instead of wrapping: the third event is expected at
    // 2.3, not 0.3.
    eventTimes.push_back(e.GetTrackTime());
  };
  for (int i = 0; i < 25; ++i) state.Update(0.1f);  // 2.5 s
  // The steps end at 2.5, past the cycle ends at 1.0 and 2.0 but short of 3.0.
  EXPECT_EQ(completes, 2);
  ASSERT_EQ(eventTimes.size(), 3u);
  EXPECT_NEAR(eventTimes[0], 0.3f, 1e-4);  // first frame whose playhead passed 0.25
  EXPECT_NEAR(eventTimes[2], 2.3f, 1e-4);
  // A big step crossing two cycles completes twice.
  state.Update(2.0f);
  // Going from 2.5 to 4.5 passes 3.0 and 4.0, taking the count from 2 to 4.
  EXPECT_EQ(completes, 4);
}

TEST(SkeletonTest, OnceEntryCompletesExactlyOnceAndHoldsItsLastPose) {
  auto data = Load();
  Skeleton skeleton(data);
  AnimationState state(data);
  auto entry = state.SetAnimation(0, "hit", false);
  int completes = 0;
  state.Complete = [&](TrackEntry& e) {
    EXPECT_EQ(e.GetAnimationName(), "hit");
    ++completes;
  };
  state.Update(0.2f);
  state.Apply(skeleton);
  // Half of the 0.4 s animation, so halfway between the keys 1.2 and 1.
  EXPECT_NEAR(skeleton.Bones()[1].scale.x, 1.1f, 1e-4);
  // Runs one more second, far past the end at 0.4, to show that an entry that does not loop
  // completes only once.
  for (int i = 0; i < 10; ++i) state.Update(0.1f);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(entry->IsComplete());
  state.Apply(skeleton);
  EXPECT_NEAR(skeleton.Bones()[1].scale.x, 1.0f, 1e-4);
}

TEST(SkeletonTest, CompletionListenerMayReplaceTheTrack) {
  auto data = Load();
  AnimationState state(data);
  auto hit = state.SetAnimation(0, "hit", false);
  int ends = 0;
  hit->End = [&](TrackEntry&) { ++ends; };
  // The track is replaced from inside Update, while its own entry is being reported; the 0.5 step
  // below overshoots 0.4 and so triggers it.
  hit->Complete = [&](TrackEntry&) { state.SetAnimation(0, "idle", true); };
  state.Update(0.5f);
  EXPECT_EQ(state.GetCurrent(0)->GetAnimationName(), "idle");
  EXPECT_FALSE(hit->IsCurrent());
  EXPECT_EQ(ends, 1);
}

TEST(SkeletonTest, TimeScaleZeroFreezesAndPoseFollowsKeys) {
  auto data = Load();
  Skeleton skeleton(data);
  AnimationState state(data);
  state.SetAnimation(0, "idle", true);
  state.Update(0.25f);
  state.Apply(skeleton);
  EXPECT_NEAR(skeleton.Bones()[1].position.y, 45.0f, 1e-4);  // setup 40 + half of 10
  // Interpolating would give 10 + 15 = 25 here.
  EXPECT_NEAR(skeleton.Bones()[2].rotation, 10.0f, 1e-4);    // stepped key holds 0 until 0.5
  state.SetTimeScale(0);
  state.Update(1.0f);
  state.Apply(skeleton);
  EXPECT_NEAR(skeleton.Bones()[1].position.y, 45.0f, 1e-4);
  state.SetTimeScale(1);
  state.Update(0.6f);  // 0.85: eyes closed
  state.Apply(skeleton);
  EXPECT_EQ(skeleton.Slots()[2].attachmentName, "closed");
  EXPECT_EQ(skeleton.Slots()[2].attachment->image, "Assets/Cat/eyes_closed.png");
  // World transform: the tail bone hangs 30 below the body.
  const Vec2 tailWorld = skeleton.Bones()[2].world.Apply({0, 0});
  // At 0.85 the body is at 40 + 3 = 43, so the tail is expected at 13. No UpdateWorldTransform
  // call comes before this, so the check relies on Apply leaving world transforms current.
  EXPECT_NEAR(tailWorld.y, skeleton.Bones()[1].position.y - 30, 1e-3);
}

TEST(SkeletonTest, SkinSwitchReplacesAttachmentsAndColoursAndFallsBackToDefault) {
  auto data = Load();
  Skeleton skeleton(data);
  EXPECT_EQ(skeleton.Slots()[1].attachment->image, "Assets/Cat/orange/body.png");
  ASSERT_TRUE(skeleton.SetSkin("grey"));
  skeleton.SetSlotsToSetupPose();
  EXPECT_EQ(skeleton.Slots()[1].attachment->image, "Assets/Cat/grey/body.png");
  EXPECT_EQ(skeleton.Slots()[0].attachment->image, "Assets/Cat/orange/tail.png") << "missing in skin: default skin";
  // Slot 0 mixes two sources: its colour comes from grey (hex 80 is 128), its picture from the
  // default skin.
  EXPECT_NEAR(skeleton.Slots()[0].color.r, 128 / 255.0f, 1e-4);
  EXPECT_FALSE(skeleton.SetSkin("nope"));
  EXPECT_EQ(skeleton.GetSkinName(), "grey");
  LogCapture log;
  // Keeps the expected message off the console; LogCapture must still receive it. The setting is
  // static, so it is switched back on below.
  engine::Log::SetStderrEnabled(false);
  AnimationState state(data);
  EXPECT_EQ(state.SetAnimation(0, "dance", true), nullptr);
  engine::Log::SetStderrEnabled(true);
  EXPECT_TRUE(log.Contains("no animation 'dance'"));
}

TEST(SkeletonTest, MalformedSkeletonsAreRefusedWithAReason) {
  struct Case {
    const char* json;
    const char* reason;
  };
  const Case cases[] = {
      {R"([1, 2])", "not an object"},
      {R"({"bones": [{"name": "a", "parent": "b"}]})", "names parent 'b'"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "x"}]})", "unknown bone 'x'"},
      {R"({"bones": [{"name": "a", "x": "far"}]})", "\"x\" is not a number"},
      {R"({"animations": {"a": {"bones": {"ghost": {}}}}})", "unknown bone 'ghost'"},
      {R"({"animations": {"a": {"bones": {"root": {"rotate": [{"time": 0, "curve": "wobbly"}]}}}}})", "unknown curve"},
  };
  // Reasons are matched as substrings, so the wording around them may change. The last case lists
  // no bones yet keys "root", and must be refused for its curve, not for an unknown bone.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(SkeletonData::Parse(nlohmann::json::parse(c.json), "bad", &error), nullptr) << c.json;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " → " << error;
  }
}

}  // namespace
