#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TweenTestFixture.h"

using namespace engine;

namespace {

class TweenLifetimeTest : public meowt::test::TweenTest {};

// Counts what a tween's callbacks did; nothing may be counted once its object is gone.
struct Calls {
  int updates = 0;
  int completes = 0;
  int kills = 0;
  int callbacks = 0;
};

struct DestroyCase {
  const char* name;
  // Destroys the tween's object (or the part of it the tween animates) between frames.
  std::function<void(GameObject* parent, GameObject* child, Graphic* graphic)> destroy;
};

// The tweens animate a child object and its graphic, alone and inside a sequence; each way
// of destroying them mid-tween stops every tween at once without a callback or a write into
// the freed object (ASan reports any such write).
TEST_F(TweenLifetimeTest, TweensWhoseTargetIsDestroyedMidwayStopWithoutTouchingIt) {
  const DestroyCase cases[] = {
      {"Destroy the object", [](GameObject*, GameObject* c, Graphic*) { GameObject::Destroy(c); }},
      {"DestroyImmediate the object", [](GameObject*, GameObject* c, Graphic*) { GameObject::DestroyImmediate(c); }},
      {"Destroy the parent", [](GameObject* p, GameObject*, Graphic*) { GameObject::Destroy(p); }},
      {"DestroyImmediate the parent", [](GameObject* p, GameObject*, Graphic*) { GameObject::DestroyImmediate(p); }},
  };
  for (const DestroyCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* parent = GameObject::Create("parent");
    const Ref<GameObject> parentRef(parent);
    GameObject* child = GameObject::Create("child", parent);
    auto* graphic = child->AddComponent<meowt::test::TestGraphic>();
    Calls calls;
    auto count = [&calls](TweenHandle h) {
      h.OnUpdate([&calls] { ++calls.updates; }).OnComplete([&calls] { ++calls.completes; }).OnKill([&calls] { ++calls.kills; });
    };
    count(Tween::AnchorPosXTo(child, 100, 1));
    count(Tween::ColorTo(graphic, Color{0, 0, 0, 0}, 1).SetLoops(-1, LoopType::Yoyo));
    count(Tween::PathTo(child, {{50, 50}, {0, 100}}, 1, PathSpace::Anchored));
    SequenceHandle seq = Tween::Sequence()
                             .Append(Tween::ScaleTo(child, 2, 0.5f))
                             .AppendCallback([&calls] { ++calls.callbacks; })
                             .Append(Tween::FadeTo(graphic, 0, 0.5f));
    count(seq);
    Step(10);
    const int updatesBefore = calls.updates;
    EXPECT_GT(updatesBefore, 0);
    c.destroy(parent, child, graphic);
    Step(90);
    EXPECT_EQ(calls.updates, updatesBefore);
    EXPECT_EQ(calls.completes, 0);
    EXPECT_EQ(calls.kills, 0);
    EXPECT_EQ(calls.callbacks, 0);
    EXPECT_EQ(tweens().ActiveCount(), 0u);
    EXPECT_FALSE(seq.IsActive());
    if (GameObject* p = parentRef.Get()) GameObject::DestroyImmediate(p);
  }
}

// The tween's own callback destroys the object it animates; another tween's callback
// destroys the object of a tween that runs later in the same frame.
TEST_F(TweenLifetimeTest, ObjectDestroyedFromACallbackStopsTheTweensOfItInTheSameFrame) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  int aUpdates = 0, bUpdates = 0, completes = 0;
  Tween::AnchorPosXTo(a, 100, 1)
      .OnUpdate([&] {
        if (++aUpdates == 3) GameObject::DestroyImmediate(a);
      })
      .OnComplete([&] { ++completes; });
  Tween::DelayedCall(0.1f, [&] { GameObject::DestroyImmediate(b); });
  Tween::RotateTo(b, 90, 1).OnUpdate([&] { ++bUpdates; }).OnComplete([&] { ++completes; });
  Step(90);
  EXPECT_EQ(aUpdates, 3);
  EXPECT_EQ(bUpdates, 5) << "b's tween ran until the frame its object went, and not in it";
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(TweenLifetimeTest, LinkedTweenDiesWithItsLinkAndItsSetterIsNoLongerCalled) {
  GameObject* panel = GameObject::Create("panel");
  auto* owner = panel->AddComponent<CanvasGroup>();
  float value = 0;
  int sets = 0;
  TweenHandle h = Tween::FromTo(0, 1, 1, [&](float v) {
                    value = v;
                    ++sets;
                  }).SetLink(owner);
  Step(10);
  const int setsBefore = sets;
  GameObject::Destroy(panel);
  Step(60);
  EXPECT_EQ(sets, setsBefore);
  EXPECT_LT(value, 1);
  EXPECT_FALSE(h.IsActive());
}

// ---- killing from callbacks ----

TEST_F(TweenLifetimeTest, ATweenKilledFromItsOwnCallbackStopsAtOnceAndItsCallbackStaysValid) {
  GameObject* go = GameObject::Create("go");
  auto captured = std::make_shared<std::string>("still here");
  int updates = 0, completes = 0, kills = 0;
  std::string seenAfterKill;
  TweenHandle h;
  h = Tween::AnchorPosXTo(go, 100, 1)
          .OnUpdate([&, captured] {
            if (++updates == 3) {
              h.Kill();
              // The running callback (and what it captured) outlives the kill.
              seenAfterKill = *captured;
            }
          })
          .OnComplete([&] { ++completes; })
          .OnKill([&] {
            ++kills;
            h.Kill(true);  // killing again from OnKill does nothing
          });
  Step(90);
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(seenAfterKill, "still here");
  EXPECT_EQ(captured.use_count(), 1) << "the dead tween's callbacks were released";
}

// Callbacks that kill other tweens, start new ones, or empty the whole pool while the
// manager is in the middle of its step.
TEST_F(TweenLifetimeTest, CallbacksMayKillAndStartTweensDuringTheStep) {
  GameObject* go = GameObject::Create("go");
  auto x = [&] { return go->GetRect().GetAnchoredPosition().x; };
  int laterUpdates = 0;
  TweenHandle later, started;
  Tween::DelayedCall(0.25f, [&] {
    later.Kill();
    started = Tween::AnchorPosXTo(go, 100, 1).SetEase(Ease::Linear);
    EXPECT_EQ(x(), 0) << "a tween made in a callback waits for the next step";
  });
  later = Tween::RotateTo(go, 90, 1).OnUpdate([&] { ++laterUpdates; });
  Step(1, 0.25);
  EXPECT_FALSE(later.IsActive());
  EXPECT_EQ(laterUpdates, 0) << "killed before its turn in the same step";
  Step(1, 0.25);
  EXPECT_FLOAT_EQ(x(), 25);
  // A sequence killing itself from its own callback, and a callback killing by target.
  int afterKill = 0, kills = 0;
  SequenceHandle seq;
  seq = Tween::Sequence()
            .AppendInterval(0.25f)
            .AppendCallback([&] { seq.Kill(); })
            .AppendCallback([&] { ++afterKill; })
            .Append(Tween::ScaleTo(go, 3, 0.25f))
            .OnKill([&] { ++kills; });
  Tween::DelayedCall(0.25f, [&] { Tween::KillTweensOf(go); });
  Step(2, 0.25);
  EXPECT_EQ(afterKill, 0);
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(started.IsActive()) << "KillTweensOf from a callback";
  EXPECT_EQ(go->GetRect().GetLocalScale().x, 1);
  // Emptying the pool from a callback ends the step cleanly.
  int runs = 0;
  Tween::DelayedCall(0.1f, [&] { tweens().Clear(); });
  for (int i = 0; i < 5; ++i) Tween::FromTo(0, 1, 1, [&](float) { ++runs; });
  Step(30);
  EXPECT_EQ(tweens().ActiveCount(), 0u);
  EXPECT_LE(runs, 5 * 6);
}

}  // namespace
