/*
 * Checks the life cycle of two singleton bases by counting hook calls. PlainManager is raced by
 * several threads on first use, while TestSceneManager lives on a game object and is followed
 * through scene unloads, duplicates and destruction. The hooks write to file-level counters that
 * the tests read back; the scene counters are reset before each test, the plain ones are not.
 */
#include <atomic>
#include <thread>
#include <vector>

#include "framework/core/MonoSingleton.h"
#include "framework/core/Singleton.h"
#include "support/EngineTest.h"

namespace {

// Atomic because first use happens on several threads. Nothing resets these two, so the expected
// count of 1 holds only while a single test uses PlainManager.
std::atomic<int> g_Constructed{0};
std::atomic<int> g_Inits{0};

class PlainManager : public Framework::Singleton<PlainManager> {
public:
  void OnInit() override { ++g_Inits; }

protected:
  // The constructor is protected, so the base needs friendship to create the instance.
  friend class Framework::Singleton<PlainManager>;
  PlainManager() { ++g_Constructed; }
};

int g_MonoInits = 0;
int g_MonoDisposes = 0;

}  // namespace

namespace Framework {
// Declared in a named namespace because the created object's expected name includes it.
class TestSceneManager : public MonoSingleton<TestSceneManager> {
public:
  void OnInit() override { ++g_MonoInits; }
  void Dispose() override { ++g_MonoDisposes; }
};
}  // namespace Framework

namespace {

using Framework::TestSceneManager;

TEST(SingletonTest, ConcurrentFirstUseConstructsAndInitsOnce) {
  std::vector<std::thread> threads;
  // Sized up front so that each thread writes its own slot without a lock; the joins come before
  // any slot is read.
  std::vector<PlainManager*> seen(8);
  for (int i = 0; i < 8; ++i) threads.emplace_back([&, i] { seen[i] = &PlainManager::Instance(); });
  for (auto& t : threads) t.join();
  for (PlainManager* p : seen) EXPECT_EQ(p, seen[0]);
  EXPECT_EQ(g_Constructed.load(), 1);
  EXPECT_EQ(g_Inits.load(), 1);
}

class MonoSingletonTest : public meowt::test::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_MonoInits = g_MonoDisposes = 0;
  }
};

TEST_F(MonoSingletonTest, InstanceCreatesNamedObjectThatSurvivesScenes) {
  TestSceneManager& m = TestSceneManager::Instance();
  EXPECT_EQ(m.GetGameObject()->GetName(), "Framework.TestSceneManager");
  EXPECT_EQ(&TestSceneManager::Instance(), &m);
  EXPECT_EQ(g_MonoInits, 1);
  world().UnloadScene();
  Step();
  EXPECT_EQ(&TestSceneManager::Instance(), &m);
}

TEST_F(MonoSingletonTest, LaterSceneCopyDestroysItsOwnObject) {
  TestSceneManager& first = TestSceneManager::Instance();
  engine::GameObject* sceneObject = engine::GameObject::Create("SceneCopy");
  sceneObject->AddComponent<TestSceneManager>();
  // The Ref is taken before the frame runs so that it can report the destruction, which a raw
  // pointer could not.
  engine::Ref<engine::GameObject> copy(sceneObject);
  Step();
  EXPECT_FALSE(copy);
  EXPECT_EQ(&TestSceneManager::Instance(), &first);
  EXPECT_EQ(g_MonoInits, 1) << "a scene copy gets no OnInit";
  EXPECT_EQ(g_MonoDisposes, 0) << "a destroyed duplicate does not dispose";
}

TEST_F(MonoSingletonTest, DestroyingTheRegisteredOneDisposesOnceAndNextUseBuildsAnew) {
  TestSceneManager* first = &TestSceneManager::Instance();
  engine::Ref<TestSceneManager> firstRef(first);
  engine::GameObject::Destroy(first->GetGameObject());
  Step();
  EXPECT_FALSE(firstRef);
  EXPECT_EQ(g_MonoDisposes, 1);
  TestSceneManager& second = TestSceneManager::Instance();
  // Liveness is tested instead of comparing addresses, since a new component may reuse the old
  // one's memory.
  EXPECT_TRUE(engine::Ref<TestSceneManager>(&second));
  EXPECT_EQ(g_MonoInits, 2);
}

TEST_F(MonoSingletonTest, ComponentArrivingWithASceneFirstIsRegisteredWithoutOnInit) {
  engine::GameObject* sceneObject = engine::GameObject::Create("FromScene");
  TestSceneManager* placed = sceneObject->AddComponent<TestSceneManager>();
  EXPECT_EQ(&TestSceneManager::Instance(), placed);
  EXPECT_EQ(g_MonoInits, 0);
  // A component placed by a scene still gains protection from scene unloads, although its OnInit
  // is not run.
  EXPECT_TRUE(sceneObject->IsDontDestroyOnLoad());
}

}  // namespace
