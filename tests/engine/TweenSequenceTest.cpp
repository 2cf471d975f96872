#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TweenTestFixture.h"

using namespace engine;

namespace {

class TweenSequenceTest : public meowt::test::TweenTest {
protected:
  void SetUp() override {
    TweenTest::SetUp();
    go = GameObject::Create("go");
  }
  float X() const { return go->GetRect().GetAnchoredPosition().x; }
  float Y() const { return go->GetRect().GetAnchoredPosition().y; }
  float Rot() const { return go->GetRect().GetLocalRotationZ(); }
  float Scale() const { return go->GetRect().GetLocalScale().x; }
  GameObject* go = nullptr;
};

// Frames of 1/8 s. Timeline: A x [0, 0.5], B y joined [0, 0.25], D scale inserted at
// [0.25, 0.75], an interval to 0.75, C rotation appended [0.75, 1.25], callbacks at 0.375
// (inserted) and 1.25 (appended last).
TEST_F(TweenSequenceTest, AppendJoinInsertAndIntervalsPlaceItemsOnTheTimeline) {
  SequenceHandle seq = Tween::Sequence()
                           .Append(Tween::AnchorPosXTo(go, 100, 0.5f).SetEase(Ease::Linear))
                           .Join(Tween::AnchorPosYTo(go, 100, 0.25f).SetEase(Ease::Linear))
                           .AppendInterval(0.25f)
                           .Append(Tween::RotateTo(go, 90, 0.5f).SetEase(Ease::Linear).OnStart(Trace("C start")))
                           .Insert(0.25f, Tween::ScaleTo(go, 2, 0.5f).SetEase(Ease::Linear))
                           .AppendCallback(Trace("end callback"))
                           .InsertCallback(0.375f, Trace("inserted"))
                           .OnComplete(Trace("complete"));
  EXPECT_FLOAT_EQ(seq.GetDuration(), 1.25f);
  const double dt = 0.125;
  Step(2, dt);  // 0.25
  EXPECT_FLOAT_EQ(X(), 50);
  EXPECT_FLOAT_EQ(Y(), 100);
  EXPECT_FLOAT_EQ(Scale(), 1);
  EXPECT_FLOAT_EQ(Rot(), 0);
  Step(2, dt);  // 0.5
  EXPECT_FLOAT_EQ(X(), 100);
  EXPECT_FLOAT_EQ(Scale(), 1.5f);
  EXPECT_EQ(trace, (std::vector<std::string>{"inserted@3"}));
  Step(2, dt);  // 0.75
  EXPECT_FLOAT_EQ(Scale(), 2);
  EXPECT_FLOAT_EQ(Rot(), 0);
  Step(2, dt);  // 1.0
  EXPECT_FLOAT_EQ(Rot(), 45);
  Step(2, dt);  // 1.25
  EXPECT_EQ(Rot(), 90);
  EXPECT_FALSE(seq.IsActive());
  Step(4, dt);
  EXPECT_EQ(trace, (std::vector<std::string>{"inserted@3", "C start@6", "end callback@10", "complete@10"}));
}

// The progress punch: a scale punch joined by a drop of y to −470 over 0.1 s and, inserted at
// 0.1 s, a rise back to −398. The rise reads its start value when it starts, so it starts from
// −470 however the frames fall; one long frame that jumps past the drop plays it first.
TEST_F(TweenSequenceTest, ANestedTweenReadsItsStartValueWhenTheTimelineReachesIt) {
  struct FrameCase {
    const char* name;
    double dt;
  };
  for (const FrameCase& c : {FrameCase{"60 fps", 1.0 / 60}, FrameCase{"one 0.15 s frame", 0.15}}) {
    SCOPED_TRACE(c.name);
    go->GetRect().SetAnchoredPosition({0, -398});
    go->GetRect().SetLocalScale(Vec3::One());
    float yAtRiseStart = 0;
    TweenHandle rise = Tween::AnchorPosYTo(go, -398, 0.1f).OnStart([&] { yAtRiseStart = Y(); });
    Tween::Sequence()
        .Append(Tween::PunchScale(go, {0.2f, 0.2f, 0}, 0.2f, 10, 1).SetEase(Ease::OutQuad))
        .Join(Tween::AnchorPosYTo(go, -470, 0.1f))
        .Insert(0.1f, rise);
    Step(1, c.dt);
    if (c.dt > 0.1) {
      EXPECT_NEAR(Y(), -470 + 72 * 0.75f, 1e-3f) << "halfway up the rise (OutQuad) from -470";
    }
    RunFor(0.3, c.dt);
    EXPECT_FLOAT_EQ(yAtRiseStart, -470);
    EXPECT_EQ(Y(), -398);
    EXPECT_EQ(go->GetRect().GetLocalScale(), Vec3::One());
    EXPECT_EQ(tweens().ActiveCount(), 0u);
  }
}

TEST_F(TweenSequenceTest, PrependAndPrependIntervalMoveEverythingLater) {
  SequenceHandle seq = Tween::Sequence()
                           .Append(Tween::AnchorPosXTo(go, 100, 0.5f).SetEase(Ease::Linear))
                           .Prepend(Tween::AnchorPosYTo(go, 100, 0.25f).SetEase(Ease::Linear))
                           .PrependInterval(0.25f)
                           .InsertCallback(0, Trace("at 0"));
  EXPECT_FLOAT_EQ(seq.GetDuration(), 1.0f);
  Step(1, 0.125);
  EXPECT_EQ(trace, (std::vector<std::string>{"at 0@1"}));
  EXPECT_EQ(Y(), 0);
  Step(2, 0.125);  // 0.375
  EXPECT_FLOAT_EQ(Y(), 50);
  EXPECT_EQ(X(), 0);
  Step(2, 0.125);  // 0.625
  EXPECT_FLOAT_EQ(X(), 25);
  Step(3, 0.125);
  EXPECT_EQ(X(), 100);
  EXPECT_FALSE(seq.IsActive());
}

// Loops replay the timeline: restart loops put the start values back and run every callback
// again; a yoyo plays back to the start values; an endless sequence runs until killed.
TEST_F(TweenSequenceTest, SequenceLoopsReplayTheTimelineAndItsCallbacks) {
  struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    double run;
    int callbacks;
    float x, y;
    bool alive;
  };
  const LoopCase cases[] = {
      {"restart x2", 2, LoopType::Restart, 2.0, 4, 100, 50, false},
      {"yoyo x2", 2, LoopType::Yoyo, 2.0, 2, 0, 0, false},
      {"endless restart", -1, LoopType::Restart, 5.5, 12, 100, 0, true},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    go->GetRect().SetAnchoredPosition({0, 0});
    int callbacks = 0, completes = 0;
    SequenceHandle seq = Tween::Sequence()
                             .InsertCallback(0, [&] { ++callbacks; })
                             .Append(Tween::AnchorPosXTo(go, 100, 0.5f).SetEase(Ease::Linear))
                             .Append(Tween::AnchorPosYTo(go, 50, 0.5f).SetEase(Ease::Linear))
                             .InsertCallback(0.5f, [&] { ++callbacks; })
                             .SetLoops(c.loops, c.type)
                             .OnComplete([&] { ++completes; });
    Step(5, 0.25);  // 1.25 s: 0.25 s into the second loop
    if (c.type == LoopType::Yoyo) {
      EXPECT_FLOAT_EQ(Y(), 25) << "coming back";
      EXPECT_EQ(X(), 100);
    } else {
      EXPECT_FLOAT_EQ(X(), 50) << "replaying";
      EXPECT_EQ(Y(), 0) << "start value put back";
    }
    Step(static_cast<int>((c.run - 1.25) / 0.25 + 0.5), 0.25);
    EXPECT_EQ(callbacks, c.callbacks);
    EXPECT_EQ(X(), c.x);
    EXPECT_EQ(Y(), c.y);
    EXPECT_EQ(seq.IsActive(), c.alive);
    EXPECT_EQ(completes, c.alive ? 0 : 1);
    seq.Kill();
    EXPECT_EQ(tweens().ActiveCount(), 0u);
  }
}

// Killing with completion plays the rest of the timeline at once: nested tweens land on their
// ends, callbacks not yet run run once, those already run do not run again.
TEST_F(TweenSequenceTest, KillWithCompletionFinishesEveryNestedTweenAndDueCallbacksOnce) {
  struct KillCase {
    bool complete;
    float x, y;
    std::vector<std::string> trace;
  };
  const KillCase cases[] = {
      {false, 75, 0, {"early@2", "kill@3"}},
      {true, 100, 100, {"early@2", "A done@3", "B done@3", "late@3", "complete@3", "kill@3"}},
  };
  for (const KillCase& c : cases) {
    SCOPED_TRACE(c.complete ? "Kill(true)" : "Kill(false)");
    RestartTrace();
    go->GetRect().SetAnchoredPosition({0, 0});
    SequenceHandle seq = Tween::Sequence()
                             .Append(Tween::AnchorPosXTo(go, 100, 1).SetEase(Ease::Linear).OnComplete(Trace("A done")))
                             .Append(Tween::AnchorPosYTo(go, 100, 1).OnComplete(Trace("B done")))
                             .InsertCallback(0.5f, Trace("early"))
                             .InsertCallback(1.5f, Trace("late"))
                             .OnComplete(Trace("complete"))
                             .OnKill(Trace("kill"));
    Step(3, 0.25);
    seq.Kill(c.complete);
    Step(8, 0.25);
    EXPECT_EQ(X(), c.x);
    EXPECT_EQ(Y(), c.y);
    EXPECT_EQ(trace, c.trace);
    EXPECT_FALSE(seq.IsActive());
  }
}

// A sequence runs its timeline linearly unless given an ease of its own, which then reshapes
// the time its nested tweens see.
TEST_F(TweenSequenceTest, SequenceEaseReshapesTheTimeOfItsTweens) {
  for (const auto& [ease, half] : {std::pair{std::optional<Ease>{}, 50.0f}, std::pair{std::optional{Ease::OutQuad}, 75.0f}}) {
    go->GetRect().SetAnchoredPosition({0, 0});
    SequenceHandle seq = Tween::Sequence().Append(Tween::AnchorPosXTo(go, 100, 1).SetEase(Ease::Linear));
    if (ease) seq.SetEase(*ease);
    Step(2, 0.25);
    EXPECT_FLOAT_EQ(X(), half);
    Step(2, 0.25);
    EXPECT_EQ(X(), 100);
  }
}

// Goto moves the whole timeline (backwards too) without callbacks; Restart puts every start
// value back and plays the timeline again, its time-0 callbacks included.
TEST_F(TweenSequenceTest, GotoAndRestartMoveTheWholeTimeline) {
  int atStart = 0, completes = 0;
  SequenceHandle seq = Tween::Sequence()
                           .InsertCallback(0, [&] { ++atStart; })
                           .Append(Tween::AnchorPosXTo(go, 100, 0.5f).SetEase(Ease::Linear))
                           .Append(Tween::AnchorPosYTo(go, 100, 0.5f).SetEase(Ease::Linear))
                           .OnComplete([&] { ++completes; });
  Step(3, 0.25);
  EXPECT_EQ(Y(), 50);
  seq.Goto(0.25f);
  EXPECT_EQ(X(), 50);
  EXPECT_EQ(Y(), 0);
  EXPECT_FALSE(seq.IsPlaying());
  seq.Restart();
  EXPECT_EQ(X(), 0);
  Step(1, 0.25);
  EXPECT_EQ(X(), 50);
  EXPECT_EQ(atStart, 2);
  Step(3, 0.25);
  EXPECT_EQ(Y(), 100);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(seq.IsActive());
}

// Buttons and panels start an empty sequence just to be told on the next step that it ended.
TEST_F(TweenSequenceTest, EmptySequenceCompletesOnItsFirstStepAndDelaysWork) {
  SequenceHandle empty = Tween::Sequence().OnComplete(Trace("empty"));
  Tween::Sequence().SetDelay(0.5f).AppendCallback(Trace("delayed")).OnStart(Trace("delayed start"));
  EXPECT_TRUE(empty.IsActive());
  Step(1, 0.25);
  EXPECT_FALSE(empty.IsActive());
  Step(2, 0.25);
  EXPECT_EQ(trace, (std::vector<std::string>{"empty@1", "delayed start@2", "delayed@2"}));
}

TEST_F(TweenSequenceTest, SequencesNestAndTheirTimelinesAdd) {
  SequenceHandle inner =
      Tween::Sequence().Append(Tween::AnchorPosXTo(go, 100, 0.5f).SetEase(Ease::Linear)).AppendCallback(Trace("inner end"));
  SequenceHandle outer = Tween::Sequence()
                             .AppendInterval(0.25f)
                             .Append(inner)
                             .Append(Tween::AnchorPosYTo(go, 100, 0.25f).SetEase(Ease::Linear))
                             .OnComplete(Trace("outer end"));
  EXPECT_FLOAT_EQ(outer.GetDuration(), 1.0f);
  Step(3, 0.125);  // 0.375
  EXPECT_FLOAT_EQ(X(), 25);
  Step(5, 0.125);  // 1.0
  EXPECT_EQ(X(), 100);
  EXPECT_EQ(Y(), 100);
  EXPECT_EQ(trace, (std::vector<std::string>{"inner end@6", "outer end@8"}));
}

TEST_F(TweenSequenceTest, AStartedSequenceOrANestedTweenRefusesChangesWithAWarning) {
  LogCapture capture;
  TweenHandle nested = Tween::AnchorPosXTo(go, 100, 1);
  SequenceHandle seq = Tween::Sequence().Append(nested);
  nested.Kill();
  EXPECT_TRUE(nested.IsActive()) << "a nested tween dies with its sequence only";
  EXPECT_TRUE(capture.Contains("kill the sequence instead"));
  Step();
  seq.Append(Tween::AnchorPosYTo(go, 50, 1));
  EXPECT_TRUE(capture.Contains("no more items"));
  EXPECT_EQ(tweens().ActiveCount(), 2u) << "the refused tween runs on its own";
  Tween::Sequence().Append(seq);
  EXPECT_TRUE(capture.Contains("cannot join another"));
  seq.Kill();
  EXPECT_FALSE(nested.IsActive());
}

}  // namespace
