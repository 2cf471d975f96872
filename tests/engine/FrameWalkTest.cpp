// The frame's walks over the scene: Start, Update and LateUpdate reach exactly the components
// they reached when every phase walked every component, in the order they were added, while a
// component whose class has no such hook drops out of that walk; and the inherited canvas-group
// state that buttons ask for every frame comes from a cache that every change invalidates.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Logs its Start, Update and LateUpdate as "name:Hook".
class Both : public Component {
public:
  Both(std::vector<std::string>* log, std::string name) : m_Log(log), m_Name(std::move(name)) {}
  std::function<void()> onUpdate;

protected:
  void Start() override { m_Log->push_back(m_Name + ":Start"); }
  void Update() override {
    m_Log->push_back(m_Name + ":Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { m_Log->push_back(m_Name + ":Late"); }

private:
  std::vector<std::string>* m_Log;
  std::string m_Name;
};

// Has an Update only.
class UpdateOnly : public Component {
public:
  explicit UpdateOnly(std::vector<std::string>* log) : m_Log(log) {}

protected:
  void Update() override { m_Log->push_back("u:Update"); }

private:
  std::vector<std::string>* m_Log;
};

// Has no hook of its own.
class Plain : public Component {};

using FrameWalkTest = meowt::test::EngineTest;

TEST_F(FrameWalkTest, PhasesReachTheirComponentsInOrderAndHooklessOnesDropOut) {
  std::vector<std::string> log;
  GameObject* go = GameObject::Create("a");
  Both* a = go->AddComponent<Both>(&log, "a");
  for (int i = 0; i < 50; ++i) go->AddComponent<Plain>();
  go->AddComponent<UpdateOnly>(&log);
  go->AddComponent<Both>(&log, "b");
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a:Start", "b:Start", "a:Update", "u:Update", "b:Update", "a:Late", "b:Late"}));
  log.clear();
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a:Update", "u:Update", "b:Update", "a:Late", "b:Late"}));
  // From the second frame on only the components with a hook are visited.
  EXPECT_EQ(World::Get().GetUpdateWalkCount(), 3u);
  EXPECT_EQ(World::Get().GetLateUpdateWalkCount(), 2u);

  // A component added during Update starts on the next frame, and keeps its place after the others.
  log.clear();
  bool added = false;
  a->onUpdate = [&] {
    if (!added) go->AddComponent<Both>(&log, "c");
    added = true;
  };
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a:Update", "u:Update", "b:Update", "a:Late", "b:Late"}));
  log.clear();
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"c:Start", "a:Update", "u:Update", "b:Update", "c:Update", "a:Late", "b:Late", "c:Late"}));

  // A disabled component is passed over but stays in the walks; a destroyed one leaves them.
  log.clear();
  a->SetEnabled(false);
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"u:Update", "b:Update", "c:Update", "b:Late", "c:Late"}));
  log.clear();
  a->SetEnabled(true);
  GameObject::Destroy(go->GetComponent<UpdateOnly>());
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a:Update", "b:Update", "c:Update", "a:Late", "b:Late", "c:Late"}))
      << "a component being destroyed gets no more hooks";
  log.clear();
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a:Update", "b:Update", "c:Update", "a:Late", "b:Late", "c:Late"}));
  Step();
  EXPECT_EQ(World::Get().GetUpdateWalkCount(), 3u);
}

TEST_F(FrameWalkTest, AComponentDisabledBeforeItsFirstFrameStartsWhenEnabled) {
  std::vector<std::string> log;
  GameObject* go = GameObject::Create("a");
  Both* a = go->AddComponent<Both>(&log, "a");
  a->SetEnabled(false);
  Step(3);
  EXPECT_TRUE(log.empty());
  a->SetEnabled(true);
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a:Start", "a:Update", "a:Late"}));
}

// A button three groups deep: root (group) → panel (group) → row (no group) → button.
class InheritedGroupTest : public meowt::test::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    root = GameObject::Create("root");
    rootGroup = root->AddComponent<CanvasGroup>();
    panel = GameObject::Create("panel", root);
    panelGroup = panel->AddComponent<CanvasGroup>();
    row = GameObject::Create("row", panel);
    button = GameObject::Create("button", row);
    button->AddComponent<Image>();
    clicks = button->AddComponent<Button>();
    other = GameObject::Create("other");
    otherGroup = other->AddComponent<CanvasGroup>();
    otherGroup->SetInteractable(false);
    otherGroup->SetBlocksRaycasts(false);
  }

public:
  bool IsInteractable() const { return clicks->IsInteractable(); }

  GameObject *root, *panel, *row, *button, *other;
  CanvasGroup *rootGroup, *panelGroup, *otherGroup;
  Button* clicks;
};

TEST_F(InheritedGroupTest, EveryChangeOfAGroupOrTheTreeIsSeenAtOnce) {
  struct Case {
    const char* name;
    std::function<void(InheritedGroupTest&)> change;
    bool interactable, blocks;
  };
  const std::vector<Case> cases = {
      {"nothing changed", [](InheritedGroupTest&) {}, true, true},
      {"the root's group not interactable", [](InheritedGroupTest& t) { t.rootGroup->SetInteractable(false); }, false, true},
      {"the panel's group lets raycasts through", [](InheritedGroupTest& t) { t.panelGroup->SetBlocksRaycasts(false); }, true, false},
      {"the root's group off, then disabled",
       [](InheritedGroupTest& t) {
         t.rootGroup->SetInteractable(false);
         t.IsInteractable();
         t.rootGroup->SetEnabled(false);
       },
       true, true},
      {"the panel ignores the root's group",
       [](InheritedGroupTest& t) {
         t.rootGroup->SetInteractable(false);
         t.IsInteractable();
         t.panelGroup->SetIgnoreParentGroups(true);
       },
       true, true},
      {"moved under a closed panel", [](InheritedGroupTest& t) { t.row->SetParent(t.other); }, false, false},
      {"a group added on the way", [](InheritedGroupTest& t) { t.row->AddComponent<CanvasGroup>()->SetInteractable(false); }, false, true},
      {"the closing group destroyed",
       [](InheritedGroupTest& t) {
         t.panelGroup->SetInteractable(false);
         t.IsInteractable();
         GameObject::Destroy(t.panelGroup);
       },
       true, true},
      {"moved under a closed panel and back",
       [](InheritedGroupTest& t) {
         t.row->SetParent(t.other);
         t.IsInteractable();
         t.row->SetParent(t.panel);
       },
       true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // Asked first, so a cache exists that the change must make stale.
    ASSERT_TRUE(IsInteractable());
    ASSERT_TRUE(CanvasGroup::BlocksRaycastsAt(button));
    c.change(*this);
    EXPECT_EQ(IsInteractable(), c.interactable);
    EXPECT_EQ(CanvasGroup::IsInteractableAt(button), c.interactable);
    EXPECT_EQ(CanvasGroup::BlocksRaycastsAt(button), c.blocks);
    // The same answers the next frame, from the cache.
    Step();
    EXPECT_EQ(IsInteractable(), c.interactable);
    EXPECT_EQ(CanvasGroup::BlocksRaycastsAt(button), c.blocks);
  }
}

// What a button says while nothing changes must not depend on asking twice.
TEST_F(InheritedGroupTest, AnswersStayTheSameWhileNothingChanges) {
  rootGroup->SetInteractable(false);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(IsInteractable());
    EXPECT_TRUE(CanvasGroup::IsInteractableAt(other->GetParent()));  // no object: nothing forbids
    Step();
  }
  EXPECT_EQ(clicks->GetState(), Selectable::State::Disabled);
}

}  // namespace
