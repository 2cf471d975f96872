/*
 * Loads resources and scenes through the shared manager, using prefab files the test writes
 * itself, then steps frames and judges the outcome by the callback, the world's root objects and
 * the captured log.
 */
#include "framework/asset/AddressableManager.h"
#include "support/ContentFixture.h"

using namespace engine;
using Framework::AddressableManager;
using Framework::LoadSceneMode;

namespace {

class AddressableManagerTest : public meowt::test::ContentTest {};

TEST_F(AddressableManagerTest, EmptyAddressesAndNoneAreHarmless) {
  LogCapture log;
  AddressableManager& m = AddressableManager::Instance();
  EXPECT_EQ(m.LoadResource<TextAsset>(""), nullptr);
  m.ReleaseInstance(nullptr);
  m.UnloadCurrentScene();
  Step();
  // An empty address, a null instance and an unload with no scene open are all accepted without a
  // log entry.
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AddressableManagerTest, SceneLoadReplacesTheOpenSceneAndReportsBack) {
  Write("Assets/Scenes/Home.prefab", R"({"name": "Home"})");
  GameObject::Create("OldScene");
  AddressableManager& m = AddressableManager::Instance();
  bool done = false;
  LogCapture log;
  m.AsyncLoadScene("Assets/Scenes/Home.prefab", LoadSceneMode::Single, [&] { done = true; });
  Step(2);
  EXPECT_TRUE(done);
  EXPECT_TRUE(log.Has(LogLevel::Info, "✅ 场景加载成功：Assets/Scenes/Home.prefab"));
  // Single mode also removes root objects that the manager did not load, such as this one.
  EXPECT_EQ(world().FindRoot("OldScene"), nullptr);
  ASSERT_NE(m.GetCurrentScene(), nullptr);
  m.UnloadCurrentScene();
  Step();
  EXPECT_EQ(world().FindRoot("Home"), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Info, "场景卸载完成"));
  bool failedCalled = false;
  m.AsyncLoadScene("Assets/Scenes/None.prefab", LoadSceneMode::Additive, [&] { failedCalled = true; });
  Step(2);
  // A failed load shows up in the log and not through the callback, so code that waits for the
  // callback alone is never told.
  EXPECT_FALSE(failedCalled);
  EXPECT_TRUE(log.Has(LogLevel::Error, "❌ 场景加载失败：Assets/Scenes/None.prefab"));
}

}  // namespace
