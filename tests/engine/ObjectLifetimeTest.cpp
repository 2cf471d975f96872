/*
 * Pins down when component hooks run and how long objects, handles and routines live. The tests
 * build objects in the fixture's world, advance it with Step or RunFor, and compare what was
 * recorded: Probe writes hook names to the fixture's log, RoutineOwner writes its progress to its
 * own trace. Activation hooks run inside the call that causes them unless a lifecycle batch holds
 * them back, while Start, Update, resumed routines and deferred destruction need a step. The
 * expected routine timings rest on a step of 1/60 s.
 */
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Records every hook call as "name:Hook".
class Probe : public Component {
public:
  explicit Probe(std::vector<std::string>* log, std::string name = "p") : m_Log(log), m_Name(std::move(name)) {}
  int updates = 0;

protected:
  void Awake() override { m_Log->push_back(m_Name + ":Awake"); }
  void OnEnable() override { m_Log->push_back(m_Name + ":OnEnable"); }
  void Start() override { m_Log->push_back(m_Name + ":Start"); }
  // Counted rather than logged, so the exact comparisons of the log do not depend on how many
  // steps ran.
  void Update() override { ++updates; }
  void OnDisable() override { m_Log->push_back(m_Name + ":OnDisable"); }
  void OnDestroy() override { m_Log->push_back(m_Name + ":OnDestroy"); }
  void OnApplicationPause(bool paused) override { m_Log->push_back(m_Name + (paused ? ":Pause" : ":Resume")); }
  void OnApplicationQuit() override { m_Log->push_back(m_Name + ":Quit"); }

private:
  std::vector<std::string>* m_Log;
  std::string m_Name;
};

class ObjectLifetimeTest : public meowt::test::EngineTest {
protected:
  // Outlives the probes: the fixture's TearDown destroys them, and their hooks still log.
  std::vector<std::string> log;
};

TEST_F(ObjectLifetimeTest, HooksRunInOrderAcrossActivationAndDestroy) {
  GameObject* go = GameObject::Create("a");
  Probe* p = go->AddComponent<Probe>(&log);
  EXPECT_EQ(log, (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
  Step();
  EXPECT_EQ(log.back(), "p:Start");
  EXPECT_EQ(p->updates, 1);
  go->SetActive(false);
  Step();
  EXPECT_EQ(p->updates, 1) << "inactive objects do not update";
  go->SetActive(true);
  Step();
  EXPECT_EQ(p->updates, 2);
  GameObject::Destroy(go);
  EXPECT_TRUE(Ref<GameObject>(go)) << "destruction is deferred to the end of the frame";
  Step();
  // Start appears once although the object was activated twice, and destroying an active object
  // disables it before OnDestroy.
  EXPECT_EQ(log, (std::vector<std::string>{"p:Awake", "p:OnEnable", "p:Start", "p:OnDisable", "p:OnEnable", "p:OnDisable", "p:OnDestroy"}));
}

TEST_F(ObjectLifetimeTest, HandleToDestroyedObjectReadsAsNoneEvenWhenSlotIsReused) {
  GameObject* a = GameObject::Create("a");
  Ref<GameObject> ref(a);
  GameObject::DestroyImmediate(a);
  EXPECT_FALSE(ref);
  GameObject* b = GameObject::Create("b");  // likely takes the freed slot
  // Even if b took a's slot, the old handle must not come to life again, or it would reach an
  // unrelated object.
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_TRUE(Ref<GameObject>(b));
}

TEST_F(ObjectLifetimeTest, AwakeWaitsForFirstActivationAndChildrenFollowParent) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent);
  parent->SetActive(false);
  // The child's own active flag was never touched; the inactive parent alone holds back Awake,
  // which then runs inside the parent's SetActive(true).
  child->AddComponent<Probe>(&log, "c");
  EXPECT_TRUE(log.empty()) << "no Awake while the hierarchy is inactive";
  EXPECT_FALSE(child->IsActiveInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
}

TEST_F(ObjectLifetimeTest, LifecycleBatchDefersAwakeUntilFieldsAreBound) {
  world().BeginLifecycleBatch();
  GameObject* go = GameObject::Create("prefab");
  go->AddComponent<Probe>(&log, "a");
  GameObject::Create("child", go)->AddComponent<Probe>(&log, "b");
  EXPECT_TRUE(log.empty());
  world().EndLifecycleBatch();
  // Ending the batch runs Awake and OnEnable as a pair for each component, the parent's before the
  // child's, not all Awakes first.
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
}

TEST_F(ObjectLifetimeTest, SceneUnloadKeepsObjectsMarkedToSurvive) {
  GameObject* kept = GameObject::Create("kept");
  kept->DontDestroyOnLoad();
  GameObject* gone = GameObject::Create("gone");
  Ref<GameObject> keptRef(kept), goneRef(gone);
  world().UnloadScene();
  // Gives destruction that waits for the end of the frame a chance to finish before the handles
  // are read.
  Step();
  EXPECT_TRUE(keptRef);
  EXPECT_FALSE(goneRef);
}

TEST_F(ObjectLifetimeTest, AppNoticesReachEveryAwakeComponent) {
  GameObject::Create("a")->AddComponent<Probe>(&log, "a");
  // Drops the Awake and OnEnable entries so that only the notices are compared.
  log.clear();
  world().NotifyPause(true);
  world().NotifyPause(false);
  world().NotifyQuit();
  EXPECT_EQ(log, (std::vector<std::string>{"a:Pause", "a:Resume", "a:Quit"}));
}

TEST_F(ObjectLifetimeTest, SetParentRefusesCyclesAndKeepsWorldPositionWhenAsked) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b", a);
  LogCapture capture;
  // b is already a child of a, so this would close a loop; the call is refused with a log entry
  // and a stays a root.
  a->SetParent(b);
  EXPECT_EQ(a->GetParent(), nullptr);
  EXPECT_TRUE(capture.Contains("descendant"));
  GameObject* c = GameObject::Create("c");
  c->GetRect().SetAnchoredPosition({100, 50});
  b->GetRect().SetAnchoredPosition({-30, 20});
  // The second argument keeps the world position: with b at (-30, 20), c has to end up offset by
  // (130, 30) from it to stay at (100, 50).
  c->SetParent(b, true);
  EXPECT_FLOAT_EQ(c->GetRect().GetPosition().x, 100);
  EXPECT_FLOAT_EQ(c->GetRect().GetPosition().y, 50);
  EXPECT_EQ(world().Find("a/b/c"), c);
}

// ---- routines ----

class RoutineOwner : public Component {
public:
  std::vector<std::string> trace;
  Routine Sequence() {
    trace.push_back("start");
    co_await NextFrame{};
    trace.push_back("frame");
    co_await WaitSeconds{0.5f};
    trace.push_back("half");
    // Awaiting another routine runs it to its first wait in the same step, and this one goes on in
    // the step in which the child ends.
    co_await Child();
    trace.push_back("after-child");
  }
  Routine Child() {
    trace.push_back("child");
    co_await WaitRealSeconds{0.25f};
    trace.push_back("child-end");
  }
};

TEST_F(ObjectLifetimeTest, RoutineRunsToFirstWaitAtOnceThenFollowsGameTime) {
  auto* owner = GameObject::Create("r")->AddComponent<RoutineOwner>();
  owner->StartRoutine(owner->Sequence());
  EXPECT_EQ(owner->trace, (std::vector<std::string>{"start"}));
  Step();
  EXPECT_EQ(owner->trace.back(), "frame");
  Step(20);  // 0.33 s
  EXPECT_EQ(owner->trace.back(), "frame");
  // 30 steps since "frame" make up the 0.5 s. The trace passes "half" and already ends with
  // "child", because the child starts without waiting for another frame.
  Step(10);  // 0.5 s
  EXPECT_EQ(owner->trace.back(), "child");
  // 15 steps are the child's 0.25 s of real time, so the fixture's steps drive the real clock as
  // well as game time.
  Step(15);
  EXPECT_EQ(owner->trace.back(), "after-child");
  EXPECT_EQ(world().GetRoutines().Count(), 0u);
}

TEST_F(ObjectLifetimeTest, WaitSecondsFollowsTimeScaleButRealSecondsDoNot) {
  auto* owner = GameObject::Create("r")->AddComponent<RoutineOwner>();
  bool game = false, real = false;
  // The lambda is a named local because a coroutine reaches its captures through the closure
  // object, which must therefore outlive every resumption.
  auto gameWait = [&]() -> Routine {
    co_await WaitSeconds{1};
    game = true;
  };
  auto realWait = [&]() -> Routine {
    co_await WaitRealSeconds{1};
    real = true;
  };
  owner->StartRoutine(gameWait());
  owner->StartRoutine(realWait());
  // Set before any step, so the game wait gets no time at all in the first 1.1 s and needs the
  // second run to finish.
  Time::SetTimeScale(0);
  RunFor(1.1);
  EXPECT_TRUE(real);
  EXPECT_FALSE(game);
  Time::SetTimeScale(1);
  RunFor(1.1);
  EXPECT_TRUE(game);
}

TEST_F(ObjectLifetimeTest, RoutineStopsWhenOwnerDiesOrDeactivatesMidway) {
  auto* owner = GameObject::Create("r")->AddComponent<RoutineOwner>();
  int ticks = 0;
  auto forever = [&]() -> Routine {
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  };
  RoutineHandle h = owner->StartRoutine(forever());
  Step(3);
  // One tick when the routine starts, then one for each of the three steps.
  EXPECT_EQ(ticks, 4);
  owner->GetGameObject()->SetActive(false);
  Step(3);
  EXPECT_EQ(ticks, 4);
  // Deactivation ends the routine rather than pausing it, so activating the object again does not
  // revive it and a new one is started below.
  EXPECT_FALSE(h.IsRunning());
  owner->GetGameObject()->SetActive(true);
  owner->StartRoutine(forever());
  Step();
  GameObject::Destroy(owner->GetGameObject());
  Step(3);
  // 4 from the first routine, 1 from the new start and 1 from its single step. The object marked
  // for destruction gets no further tick, although its removal is deferred.
  EXPECT_EQ(ticks, 6);
  EXPECT_EQ(world().GetRoutines().Count(), 0u);
}

TEST_F(ObjectLifetimeTest, WaitUntilAndStopRoutine) {
  auto* owner = GameObject::Create("r")->AddComponent<RoutineOwner>();
  bool flag = false, reached = false, stoppedReached = false;
  auto until = [&]() -> Routine {
    co_await WaitUntil{[&] { return flag; }};
    reached = true;
  };
  auto stopped = [&]() -> Routine {
    co_await WaitSeconds{0.1f};
    stoppedReached = true;
  };
  owner->StartRoutine(until());
  RoutineHandle h = owner->StartRoutine(stopped());
  owner->StopRoutine(h);
  // Half a second, well past the 0.1 s wait, so the stopped routine would have finished by now had
  // it still been running.
  Step(30);
  EXPECT_FALSE(reached);
  EXPECT_FALSE(stoppedReached);
  // Setting the flag resumes nothing by itself; the condition is looked at again during the next
  // step.
  flag = true;
  Step();
  EXPECT_TRUE(reached);
}

}  // namespace
