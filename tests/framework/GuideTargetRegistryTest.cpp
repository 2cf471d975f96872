/*
 * Exercises the registry that maps a target name to a scene node and a press handler. Register
 * hands back a registration object that owns its entry, so the tests keep these in locals:
 * resetting or overwriting one takes its entry out of the lookup. Find is then asked by name, or
 * by name and argument, and its answer is compared with the nodes created in the test.
 */
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "framework/ui/GuideTargetRegistry.h"
#include "support/EngineTest.h"

namespace {

using Framework::GuideTarget;
using Framework::GuideTargetRegistration;
using Framework::GuideTargetRegistry;

class GuideTargetRegistryTest : public meowt::test::EngineTest {
protected:
  static GuideTargetRegistry& Registry() { return GuideTargetRegistry::Instance(); }
};

// Several views under one name (the board's guided blocks): the first registered that is shown
// wins; with none shown the first one there is returned (a target to wait for); with none, nothing.
TEST_F(GuideTargetRegistryTest, TheFirstShownRegistrantWinsThenTheFirstHiddenOne) {
  engine::GameObject* hidden = engine::GameObject::Create("hidden");
  engine::GameObject* first = engine::GameObject::Create("first");
  engine::GameObject* second = engine::GameObject::Create("second");
  // The inactive node is registered before the other two, so a lookup that merely took the oldest
  // entry would return it and fail the first check.
  hidden->SetActive(false);
  int pressed = 0;
  GuideTargetRegistration a = Registry().Register("test.block", hidden, [&pressed] { pressed = 1; });
  GuideTargetRegistration b = Registry().Register("test.block", first, [&pressed] { pressed = 2; });
  GuideTargetRegistration c = Registry().Register("test.block", second, [&pressed] { pressed = 3; });

  GuideTarget found = Registry().Find("test.block");
  EXPECT_EQ(found.node, first);
  // Each registration writes its own number, so 2 shows that the handler comes from the same entry
  // as the node.
  found.handler();
  EXPECT_EQ(pressed, 2);

  b.Reset();
  EXPECT_EQ(Registry().Find("test.block").node, second) << "a registration that is reset is gone";
  GuideTargetRegistration moved = std::move(c);
  EXPECT_TRUE(moved.IsRegistered());
  EXPECT_EQ(Registry().Find("test.block").node, second) << "moving keeps the entry";
  { GuideTargetRegistration gone = std::move(moved); }
  EXPECT_EQ(Registry().Find("test.block").node, hidden) << "only a hidden one is left: it is returned to wait for";
  // Assigning an empty registration releases the entry that a held, which leaves nobody under the
  // name.
  a = GuideTargetRegistration{};
  EXPECT_EQ(Registry().Find("test.block").node, nullptr);
}

// "id:argument" reaches the view's resolver; a destroyed control reads as no target.
TEST_F(GuideTargetRegistryTest, TheArgumentReachesTheResolverAndADestroyedNodeIsNoTarget) {
  engine::GameObject* item = engine::GameObject::Create("item");
  std::string asked;
  const GuideTargetRegistration list = Registry().Register("test.list", [&](std::string_view id) {
    // A string_view does not own its text, so a copy is kept for the check after the call.
    asked = id;
    return id == "3001" ? GuideTarget{item, [] {}} : GuideTarget{};
  });
  EXPECT_EQ(Registry().Find("test.list:3001").node, item);
  EXPECT_EQ(asked, "3001");
  EXPECT_EQ(Registry().Find("test.list:3002").node, nullptr);
  EXPECT_EQ(Registry().Find("test.other:3001").node, nullptr);

  engine::GameObject* button = engine::GameObject::Create("button");
  const GuideTargetRegistration fixed = Registry().Register("test.button", button, [] {});
  EXPECT_EQ(Registry().Find("test.button:ignored").node, button);
  engine::GameObject::Destroy(button);
  // The registration is still alive here, so the null result comes from the destroyed node and not
  // from a removed entry.
  Step();
  EXPECT_EQ(Registry().Find("test.button").node, nullptr);
}

}  // namespace
