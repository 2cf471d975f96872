/*
 * Tests pools that lend out components and take them back, both a single pool and a set of pools
 * chosen by key. The factories number objects as they make them, so an id or the creation count
 * tells a reused object from a new one. UseObject prefers an idle object and calls the factory
 * when none is left.
 */
#include <map>

#include "framework/pool/MonoObjPool.h"
#include "framework/pool/ObjectPool.h"
#include "framework/pool/ObjectsPool.h"
#include "support/EngineTest.h"

using namespace engine;
using Framework::ObjectPool;

namespace {

class Widget : public Component {
public:
  int id = 0;
};

class ObjectPoolTest : public meowt::test::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    m_Cache = GameObject::Create("Cache");
  }
  ObjectPool<Widget>::Factory Factory() {
    // The lambda captures the fixture, so a pool must not call it after the test has ended; here
    // the pools are locals of the test bodies.
    return [this](GameObject* parent) {
      auto* w = GameObject::Create("W", parent)->AddComponent<Widget>();
      w->id = ++m_Created;
      return w;
    };
  }
  GameObject* m_Cache = nullptr;
  int m_Created = 0;
};

TEST_F(ObjectPoolTest, PrefilledPoolHandsOutTheLastCreatedFirst) {
  ObjectPool<Widget> pool(m_Cache, Factory(), 3, true);
  EXPECT_EQ(m_Created, 3);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(m_Cache->GetChild(i)->IsActiveSelf());
  Widget* w = pool.UseObject();
  EXPECT_EQ(m_Created, 3) << "the first use creates nothing";
  // Idle objects come out last in, first out: 1, 2 and 3 were created in that order, so 3 is lent
  // first.
  EXPECT_EQ(w->id, 3);
  EXPECT_TRUE(w->GetGameObject()->IsActiveSelf());
}

TEST_F(ObjectPoolTest, RecyclingTwiceKeepsOneEntry) {
  ObjectPool<Widget> pool(m_Cache, Factory(), 0, true);
  Widget* w = pool.UseObject();
  pool.RecycleObject(w);
  // A second entry for the same object would later lend it to two users at once.
  pool.RecycleObject(w);
  EXPECT_EQ(pool.IdleCount(), 1u);
  EXPECT_EQ(pool.UseObject(), w);
  Widget* fresh = pool.UseObject();
  EXPECT_NE(fresh, w);
  EXPECT_EQ(m_Created, 2);
  pool.RecycleObject(nullptr);
}

TEST_F(ObjectPoolTest, DestroyedIdleObjectIsSkipped) {
  ObjectPool<Widget> pool(m_Cache, Factory(), 2, true);
  // Child 1 is the object with id 2. The pool still has an entry for it, so UseObject has to step
  // over that entry to reach id 1.
  GameObject::DestroyImmediate(m_Cache->GetChild(1));  // the one handed out next
  Widget* w = pool.UseObject();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->id, 1);
  EXPECT_EQ(pool.UseObject()->id, 3) << "then a new one";
}

TEST_F(ObjectPoolTest, UseUnderANewParentResetsPlacementButTheSameParentKeepsIt) {
  GameObject* screen = GameObject::Create("Screen");
  screen->GetRect().SetAnchoredPosition({200, 100});
  ObjectPool<Widget> pool(m_Cache, Factory(), 1, false);
  Widget* w = pool.UseObject(screen);
  EXPECT_EQ(w->GetGameObject()->GetParent(), screen);
  EXPECT_EQ(w->GetRect().GetLocalPosition(), Vec2(0, 0));
  w->GetRect().SetLocalPosition({5, 6});
  w->GetRect().SetLocalRotationZ(30);
  w->GetRect().SetLocalScale({2, 2, 2});
  pool.RecycleObject(w);
  EXPECT_EQ(w->GetGameObject()->GetParent(), m_Cache);
  EXPECT_TRUE(w->GetGameObject()->IsActiveSelf()) << "this pool does not deactivate";
  // The idle object is moved by hand, so the next use finds it already under the requested parent
  // and must leave its rotation and scale alone.
  w->GetGameObject()->SetParent(screen, true);
  Widget* again = pool.UseObject(screen);
  EXPECT_EQ(again, w);
  EXPECT_FLOAT_EQ(again->GetRect().GetLocalRotationZ(), 30);
  EXPECT_FLOAT_EQ(again->GetRect().GetLocalScale().x, 2);
}

TEST_F(ObjectPoolTest, EventsAndKeyedPools) {
  ObjectPool<Widget> pool(m_Cache, Factory(), 1, true);
  int uses = 0, recycles = 0, creates = 0;
  pool.UseEvent.push_back([&](Widget*) { ++uses; });
  pool.RecycleEvent.push_back([&](Widget*) { ++recycles; });
  pool.CreateEvent.push_back([&](Widget*) { ++creates; });
  Widget* a = pool.UseObject();
  // The first use took the pre-filled object, so this one finds the pool empty and causes the
  // single create event.
  pool.UseObject();
  pool.RecycleObject(a);
  EXPECT_EQ(uses, 2);
  EXPECT_EQ(creates, 1) << "the pre-filled object was created before the subscription";
  EXPECT_EQ(recycles, 1);

  Framework::ObjectsPool<int, Widget> keyed(
      m_Cache,
      [this](const int& key, GameObject* parent) {
        auto* w = GameObject::Create("K", parent)->AddComponent<Widget>();
        // The running number stays below 100 here, so dividing by 100 gives the key back: 2 * 100
        // + 4 is 204, and 204 / 100 is 2.
        w->id = key * 100 + (++m_Created);
        return w;
      },
      std::map<int, int>{{1, 1}, {2, 2}});
  // A key that was not in the map gets null; no pool is made for it on demand.
  EXPECT_EQ(keyed.UseObject(3), nullptr);
  Widget* k2 = keyed.UseObject(2);
  ASSERT_NE(k2, nullptr);
  EXPECT_EQ(k2->id / 100, 2);
  keyed.RecycleObject(9, k2);  // no such pool: nothing
  keyed.RecycleObject(2, k2);
  EXPECT_EQ(keyed.UseObject(2), k2);

  // Moved, the keyed pool still creates: its pools do not point back at the moved-from one.
  Framework::ObjectsPool<int, Widget> moved(std::move(keyed));
  // Two objects were pre-filled for key 2 and one is still lent out, so this takes the last idle
  // one and the next call has to create.
  Widget* fresh = moved.UseObject(2);
  ASSERT_NE(fresh, nullptr);
  Widget* created = moved.UseObject(2);  // the pool is empty now: a new object
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->id / 100, 2);
  EXPECT_NE(created, fresh);
}

}  // namespace
