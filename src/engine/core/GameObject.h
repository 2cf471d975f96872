#pragma once

#include <cstdint>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"

namespace engine {

class World;
struct PrefabSource;

// A node of the scene tree: a name, an active flag, a parent, children (owned), components
// (owned) and a rectangle transform. Create objects with GameObject::Create; remove them
// with Destroy (deferred to the end of the frame) or DestroyImmediate. Main thread only.
class GameObject final : public Object {
public:
  // Creates an active object under `parent`, or as a scene root when `parent` is null.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  // Asks for `object` (a game object or a component) to be destroyed at the end of the frame.
  static void Destroy(Object* object);
  // Destroys `object` now, running its OnDisable/OnDestroy hooks first.
  static void DestroyImmediate(Object* object);

  ~GameObject() override;

  const std::string& GetName() const { return m_Name; }
  void SetName(std::string name) { m_Name = std::move(name); }
  // The world this object belongs to.
  World& GetWorld() const { return *m_World; }

  // The object's own active flag.
  bool IsActiveSelf() const { return m_ActiveSelf; }
  // Whether this object and all its ancestors are active.
  bool IsActiveInHierarchy() const { return m_ActiveInHierarchy; }
  // Sets the own active flag; components see OnEnable/OnDisable as the hierarchy changes.
  void SetActive(bool active);

  GameObject* GetParent() const { return m_Parent; }
  // Moves the object under `parent` (null = scene root) as its last child. With
  // `worldPositionStays` the pivot keeps its world position.
  void SetParent(GameObject* parent, bool worldPositionStays = false);
  std::size_t GetChildCount() const { return m_Children.size(); }
  GameObject* GetChild(std::size_t index) const { return index < m_Children.size() ? m_Children[index].get() : nullptr; }
  // Index among the parent's children (or among the roots).
  std::size_t GetSiblingIndex() const;
  // Moves the object to `index` among its siblings (clamped); later siblings draw on top.
  void SetSiblingIndex(std::size_t index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // Finds a descendant by a slash-separated path of names ("Top/Title"); null if absent.
  GameObject* Find(std::string_view path) const;
  // Finds the first descendant (depth first) with this name; null if absent.
  GameObject* FindDeep(std::string_view name) const;
  // Whether `ancestor` is this object or one of its ancestors.
  bool IsChildOf(const GameObject* ancestor) const;

  RectTransform& GetRect() { return m_Rect; }
  const RectTransform& GetRect() const { return m_Rect; }

  // Adds a component constructed from `args`; Awake and OnEnable run at once if the object
  // is active in the hierarchy (or when the current lifecycle batch ends).
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  // Adds a component already constructed (as AddComponent does); returns it.
  Component* AddConstructedComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  // The first component of type T (or derived), or null.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : m_Components)
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->IsDestroying()) return t;
    return nullptr;
  }
  // The component of type T, added if missing.
  template <class T>
  T* GetOrAddComponent() {
    if (T* t = GetComponent<T>()) return t;
    return AddComponent<T>();
  }
  // The first T on this object or a descendant (depth first); inactive ones only if asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !m_ActiveInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : m_Children)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  // Every T on this object and its descendants, depth first.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // The first T on this object or an ancestor, or null.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g != nullptr; g = g->m_Parent)
      if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  // The components in the order they were added.
  const std::vector<std::unique_ptr<Component>>& GetComponents() const { return m_Components; }
  // The children in sibling order.
  const std::vector<std::unique_ptr<GameObject>>& GetChildren() const { return m_Children; }

  // The prefab description this object was built from, or null (see Prefab::Clone).
  const std::shared_ptr<const PrefabSource>& GetPrefabSource() const { return m_PrefabSource; }
  void SetPrefabSource(std::shared_ptr<const PrefabSource> source) { m_PrefabSource = std::move(source); }

  // Keeps this root object alive across scene changes (World::UnloadScene).
  void DontDestroyOnLoad();
  bool IsDontDestroyOnLoad() const { return m_DontDestroyOnLoad; }

  // The canvas-group state this object inherits, as CanvasGroup last worked it out; valid
  // while `version` equals the world's inherited version (World::GetInheritedVersion).
  struct InheritedGroupState {
    std::uint64_t version = 0;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  InheritedGroupState& GetInheritedGroupCache() const { return m_GroupCache; }

private:
  friend class World;
  friend class Component;
  GameObject(World& world, std::string name);

  void Attach(std::unique_ptr<Component> component);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !m_ActiveInHierarchy) return;
    for (const auto& c : m_Components)
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->IsDestroying()) out.push_back(t);
    for (const auto& child : m_Children) child->CollectInChildren<T>(out, includeInactive);
  }
  // Recomputes m_ActiveInHierarchy below this object and gathers components whose state changed.
  void RefreshActive(bool parentActive, std::vector<Ref<Component>>& touched);
  std::unique_ptr<GameObject> DetachFromParent();

  World* m_World;
  std::string m_Name;
  bool m_ActiveSelf = true;
  bool m_ActiveInHierarchy = true;
  bool m_DontDestroyOnLoad = false;
  GameObject* m_Parent = nullptr;
  std::vector<std::unique_ptr<GameObject>> m_Children;
  std::vector<std::unique_ptr<Component>> m_Components;
  RectTransform m_Rect;
  std::shared_ptr<const PrefabSource> m_PrefabSource;
  mutable InheritedGroupState m_GroupCache;
};

}  // namespace engine
