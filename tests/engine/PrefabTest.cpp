#include <filesystem>
#include <functional>

#include "engine/assets/Assets.h"
#include "engine/assets/FieldBinder.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Application.h"
#include "engine/ui/CanvasGroup.h"
#include "support/ContentFixture.h"

using namespace engine;

namespace {

// A game-style component with declared fields; records what Awake saw.
class Panel : public Component {
public:
  Ref<GameObject> m_Title;
  Ref<CanvasGroup> m_Group;
  Ref<GameObject> m_ItemTemplate;
  Ref<GameObject> m_Nothing;
  int m_Count = 7;
  std::string m_Text = "default";
  bool sawBoundFieldsInAwake = false;

  void BindFields(FieldBinder& b) override {
    b.Field("m_Title", m_Title);
    b.Field("m_Group", m_Group);
    b.Field("m_ItemTemplate", m_ItemTemplate);
    b.Field("m_Nothing", m_Nothing);
    b.Field("m_Count", m_Count);
    b.Field("m_Text", m_Text);
  }
  std::string_view GetTypeName() const override { return "Panel"; }

protected:
  void Awake() override { sawBoundFieldsInAwake = static_cast<bool>(m_Title) && static_cast<bool>(m_Group); }
};

// An item template's component: binds a child relative to its own object.
class Item : public Component {
public:
  Ref<GameObject> m_Icon;
  void BindFields(FieldBinder& b) override { b.Field("m_Icon", m_Icon); }
  std::string_view GetTypeName() const override { return "Item"; }
};

class PrefabTest : public meowt::test::ContentTest {
protected:
  void SetUp() override {
    ContentTest::SetUp();
    ComponentRegistry::Register<Panel>("Panel");
    ComponentRegistry::Register<Item>("Item");
  }
};

constexpr const char* kItem = R"({"name": "Item", "rect": {"size": [80, 40]},
  "components": [{"type": "Item", "fields": {"m_Icon": "Icon"}}],
  "children": [{"name": "Icon"}]})";

constexpr const char* kPanel = R"({
  "name": "Panel", "rect": {"anchor": "stretch", "size": [0, 0]},
  "components": [
    {"type": "CanvasGroup", "alpha": 0.5},
    {"type": "Panel", "fields": {"m_Title": "Top/Title", "m_Group": "", "m_Nothing": null,
      "m_ItemTemplate": "List/ItemTemplate", "m_Count": 3}}],
  "children": [
    {"name": "Top", "rect": {"anchor": "top-stretch", "pivot": [0.5, 1], "size": [0, 200]},
     "children": [{"name": "Title"}]},
    {"name": "List", "children": [
      {"name": "ItemTemplate", "active": false, "components": [{"type": "Item", "fields": {"m_Icon": "Icon"}}],
       "children": [{"name": "Icon"}]},
      {"prefab": "Assets/UI/Item.prefab", "name": "Fixed", "rect": {"pos": [10, 20]}}]}
  ]})";

TEST_F(PrefabTest, InstantiateBuildsTheTreeAndBindsFieldsBeforeAwake) {
  Write("Assets/UI/Item.prefab", kItem);
  Write("Assets/UI/Panel.prefab", kPanel);
  GameObject* panel = Assets::Instantiate("Assets/UI/Panel.prefab");
  ASSERT_NE(panel, nullptr);
  Panel* p = panel->GetComponent<Panel>();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->sawBoundFieldsInAwake);
  EXPECT_EQ(p->m_Title.Get(), panel->Find("Top/Title"));
  EXPECT_EQ(p->m_Group.Get(), panel->GetComponent<CanvasGroup>());
  EXPECT_FLOAT_EQ(p->m_Group->GetAlpha(), 0.5f);
  EXPECT_FALSE(p->m_Nothing);
  EXPECT_EQ(p->m_Count, 3);
  EXPECT_EQ(p->m_Text, "default") << "a value the prefab leaves out keeps its default";
  // Layout: the top bar stretches across the canvas and hangs from its top edge.
  GameObject* top = panel->Find("Top");
  EXPECT_FLOAT_EQ(top->GetRect().GetSize().x, 1080);
  EXPECT_FLOAT_EQ(top->GetRect().GetPosition().y, 960);
  // The nested prefab keeps its own binding and takes the overrides.
  GameObject* fixed = panel->Find("List/Fixed");
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(fixed->GetComponent<Item>()->m_Icon.Get(), fixed->Find("Icon"));
  EXPECT_EQ(fixed->GetRect().GetAnchoredPosition(), Vec2(10, 20));
  EXPECT_EQ(fixed->GetRect().GetSizeDelta(), Vec2(80, 40));
  EXPECT_FALSE(p->m_ItemTemplate->IsActiveSelf());
}

TEST_F(PrefabTest, CloneOfATemplateIsAFreshCopyWithItsOwnBindings) {
  Write("Assets/UI/Item.prefab", kItem);
  Write("Assets/UI/Panel.prefab", kPanel);
  GameObject* panel = Assets::Instantiate("Assets/UI/Panel.prefab");
  Panel* p = panel->GetComponent<Panel>();
  GameObject* list = panel->Find("List");
  GameObject* a = Prefab::Clone(p->m_ItemTemplate.Get(), list);
  GameObject* b = Prefab::Clone(p->m_ItemTemplate.Get(), list);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_FALSE(a->IsActiveSelf()) << "a clone keeps the template's active flag";
  EXPECT_EQ(a->GetComponent<Item>()->m_Icon.Get(), a->Find("Icon"));
  EXPECT_EQ(b->GetComponent<Item>()->m_Icon.Get(), b->Find("Icon"));
  EXPECT_NE(a->Find("Icon"), b->Find("Icon"));
  EXPECT_EQ(Prefab::Clone(panel->Find("Top"), nullptr)->GetName(), "Top");
}

TEST_F(PrefabTest, ProblemsNameTheFileAndTheField) {
  Write("Assets/UI/Broken.prefab", R"({"name": "B", "components": [
      {"type": "Panel", "fields": {"m_Title": "No/Such", "m_Group": "", "m_Typo": 1, "m_Count": "three"}},
      {"type": "Unknown"}],
    "children": [{"prefab": "Assets/UI/Missing.prefab"}]})");
  std::vector<std::string> problems;
  auto asset = Assets::Load<PrefabAsset>("Assets/UI/Broken.prefab");
  LogCapture log;
  GameObject* go = Prefab::Instantiate(asset, nullptr, &problems);
  ASSERT_NE(go, nullptr) << "a broken prefab still instantiates what it can";
  auto has = [&](const std::string& part) {
    for (const auto& p : problems)
      if (p.find(part) != std::string::npos && p.find("Assets/UI/Broken.prefab") != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("field m_Title is not bound (no object at path 'No/Such')"));
  EXPECT_TRUE(has("field m_ItemTemplate is not bound (missing from the prefab)"));
  EXPECT_TRUE(has("field m_Typo is not declared"));
  EXPECT_TRUE(has("field m_Count has a value of the wrong kind"));
  EXPECT_TRUE(has("unknown component type 'Unknown'"));
  EXPECT_TRUE(has("nested prefab 'Assets/UI/Missing.prefab' does not load"));
}

TEST_F(PrefabTest, ReferenceCountsAndTrackedInstances) {
  Write("Assets/UI/Item.prefab", kItem);
  auto first = Assets::Load<PrefabAsset>("Assets/UI/Item.prefab");
  auto second = Assets::Load<PrefabAsset>("Assets/UI/Item.prefab");
  EXPECT_EQ(first.get(), second.get());
  EXPECT_EQ(Assets::RefCount<PrefabAsset>("Assets/UI/Item.prefab"), 2);
  GameObject* instance = Assets::Instantiate("Assets/UI/Item.prefab");
  EXPECT_EQ(Assets::RefCount<PrefabAsset>("Assets/UI/Item.prefab"), 3);
  EXPECT_EQ(Assets::InstanceCount(), 1u);
  Ref<GameObject> ref(instance);
  Assets::ReleaseInstance(instance);
  Assets::ReleaseInstance(nullptr);
  Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(Assets::RefCount<PrefabAsset>("Assets/UI/Item.prefab"), 2);
  Assets::Release<PrefabAsset>("Assets/UI/Item.prefab");
  Assets::Release<PrefabAsset>("Assets/UI/Item.prefab");
  EXPECT_EQ(Assets::RefCount<PrefabAsset>("Assets/UI/Item.prefab"), 0);
}

// Instances destroyed without ReleaseInstance (each way an object can go) give back their
// tracking entry and their prefab reference.
TEST_F(PrefabTest, InstancesDestroyedOtherwiseDropTheirEntryAndReference) {
  Write("Assets/UI/Item.prefab", kItem);
  struct Case {
    const char* name;
    std::function<void(GameObject* instance, GameObject* parent)> destroy;
    int left;  // instances that live on
  };
  const Case cases[] = {
      {"Destroy", [](GameObject* instance, GameObject*) { GameObject::Destroy(instance); }, 2},
      {"DestroyImmediate", [](GameObject* instance, GameObject*) { GameObject::DestroyImmediate(instance); }, 2},
      {"with its parent", [](GameObject*, GameObject* parent) { GameObject::Destroy(parent); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* parent = GameObject::Create("Parent");
    const Ref<GameObject> parentRef(parent);
    for (int i = 0; i < 3; ++i) ASSERT_NE(Assets::Instantiate("Assets/UI/Item.prefab", parent), nullptr);
    EXPECT_EQ(Assets::RefCount<PrefabAsset>("Assets/UI/Item.prefab"), 3);
    c.destroy(parent->GetChild(0), parent);
    Step();
    EXPECT_EQ(Assets::InstanceCount(), static_cast<std::size_t>(c.left));
    EXPECT_EQ(Assets::RefCount<PrefabAsset>("Assets/UI/Item.prefab"), c.left);
    if (parentRef) GameObject::DestroyImmediate(parentRef.Get());
    EXPECT_EQ(Assets::InstanceCount(), 0u);
    EXPECT_EQ(Assets::RefCount<PrefabAsset>("Assets/UI/Item.prefab"), 0);
  }
  // A later object in a freed slot is not taken for the destroyed instance.
  GameObject* instance = Assets::Instantiate("Assets/UI/Item.prefab");
  GameObject::DestroyImmediate(instance);
  GameObject* stranger = GameObject::Create("Stranger");
  Assets::ReleaseInstance(stranger);
  Step();
  EXPECT_EQ(Assets::RefCount<PrefabAsset>("Assets/UI/Item.prefab"), 0);
  EXPECT_EQ(Assets::InstanceCount(), 0u);
}

// A panel closed and opened again is built from the parsed prefab kept in the cache: its
// file is neither read nor parsed again (here it is gone, and nothing notices).
TEST_F(PrefabTest, AReleasedPrefabStaysParsedForTheNextInstance) {
  Write("Assets/UI/Item.prefab", kItem);
  GameObject* first = Assets::Instantiate("Assets/UI/Item.prefab");
  ASSERT_NE(first, nullptr);
  Assets::ReleaseInstance(first);
  Step();
  EXPECT_EQ(Assets::RefCount<PrefabAsset>("Assets/UI/Item.prefab"), 0);
  EXPECT_TRUE(Assets::IsCached<PrefabAsset>("Assets/UI/Item.prefab"));
  std::filesystem::remove(m_Root / "assets/Assets/UI/Item.prefab");
  LogCapture log;
  GameObject* second = Assets::Instantiate("Assets/UI/Item.prefab");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetName(), "Item");
  EXPECT_TRUE(log.Entries().empty());
  Assets::ReleaseInstance(second);
  Step();

  // Other assets still leave the cache with their last reference.
  Write("Assets/Text/a.txt", "a");
  ASSERT_NE(Assets::Load<TextAsset>("Assets/Text/a.txt"), nullptr);
  Assets::Release<TextAsset>("Assets/Text/a.txt");
  EXPECT_FALSE(Assets::IsCached<TextAsset>("Assets/Text/a.txt"));
}

TEST_F(PrefabTest, AddressesStayInsideTheAssetsFolder) {
  for (const char* bad : {"", "../secret", "/etc/passwd", "Assets//x", "Assets/./x", "Assets/../../x", "a\\b"})
    EXPECT_EQ(Assets::PathOf(bad), "") << bad;
  EXPECT_EQ(Assets::PathOf("Assets/UI/A.prefab"), m_Root.string() + "/assets/Assets/UI/A.prefab");
  LogCapture log;
  EXPECT_EQ(Assets::Load<TextAsset>("../x"), nullptr);
  EXPECT_EQ(Assets::Load<TextAsset>(""), nullptr);
  EXPECT_EQ(Assets::Load<TextAsset>("Assets/none.txt"), nullptr);
  EXPECT_TRUE(log.Contains("Assets/none.txt"));
  Write("Assets/Bad.prefab", "{ not json");
  EXPECT_EQ(Assets::Instantiate("Assets/Bad.prefab"), nullptr);
  EXPECT_TRUE(log.Contains("Prefab Assets/Bad.prefab: not a valid JSON object"));
}

}  // namespace
