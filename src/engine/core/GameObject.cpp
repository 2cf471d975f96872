/*
 * Maintains the tree of game objects, in which a parent owns its children and the world owns the
 * roots. Creating and reparenting move that ownership between the lists, so raw pointers to an
 * object stay valid throughout. Whether an object is active in the hierarchy is cached; SetActive
 * and SetParent refresh the cache through the subtree and then let the touched components run
 * their hooks. Destruction is handed to the world.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : m_World(&world), m_Name(std::move(name)), m_Rect(*this) {}

GameObject::~GameObject() {
  // Children go before components so that a child never outlives what it may point at.
  m_Children.clear();
  m_Components.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  World& world = parent != nullptr ? parent->GetWorld() : World::Get();
  std::unique_ptr<GameObject> object(new GameObject(world, std::move(name)));
  GameObject* raw = object.get();
  if (parent != nullptr) {
    raw->m_Parent = parent;
    // Taken from the parent, so an object created under an inactive one starts inactive.
    raw->m_ActiveInHierarchy = parent->m_ActiveInHierarchy;
    parent->m_Children.push_back(std::move(object));
  } else {
    world.AddRoot(std::move(object));
  }
  return raw;
}

void GameObject::Destroy(Object* object) {
  // A second request for an object already being destroyed does nothing. DestroyImmediate has no
  // such test and passes the object on regardless.
  if (object == nullptr || object->IsDestroying()) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    go->GetWorld().QueueDestroy(go);
  } else if (auto* c = dynamic_cast<Component*>(object); c != nullptr && c->GetGameObject() != nullptr) {
    c->GetGameObject()->GetWorld().QueueDestroy(c);
  }
}

void GameObject::DestroyImmediate(Object* object) {
  if (object == nullptr) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    go->GetWorld().DestroyNow(go);
  } else if (auto* c = dynamic_cast<Component*>(object); c != nullptr && c->GetGameObject() != nullptr) {
    c->GetGameObject()->GetWorld().DestroyNow(c);
  }
}

void GameObject::RefreshActive(bool parentActive, std::vector<Ref<Component>>& touched) {
  const bool now = parentActive && m_ActiveSelf;
  // Descendants depend on this flag alone from above, so if it stays the same the whole subtree is
  // already right. A child switched off itself ends the descent when its parent turns on.
  if (now == m_ActiveInHierarchy) return;
  m_ActiveInHierarchy = now;
  for (auto& c : m_Components) touched.emplace_back(c.get());
  for (auto& child : m_Children) child->RefreshActive(now, touched);
}

void GameObject::SetActive(bool active) {
  if (m_ActiveSelf == active) return;
  m_ActiveSelf = active;
  std::vector<Ref<Component>> touched;
  const bool parentActive = m_Parent == nullptr || m_Parent->m_ActiveInHierarchy;
  // Flags change through the whole subtree first, then hooks run, so that a hook sees a
  // consistent hierarchy.
  RefreshActive(parentActive, touched);
  // A hook may destroy components further down the list, so each is looked up through its Ref just
  // before use.
  for (auto& ref : touched)
    if (Component* c = ref.Get()) c->SyncLifecycle();
}

// Hands ownership to the caller: dropping the result destroys the object. The cached active flag
// is left as it was, and SetParent refreshes it after attaching.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
  if (m_Parent == nullptr) return m_World->TakeRoot(this);
  auto& siblings = m_Parent->m_Children;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
  // Moved out first, so that erase removes an empty slot and not the object itself.
  std::unique_ptr<GameObject> self = std::move(*it);
  siblings.erase(it);
  m_Parent = nullptr;
  return self;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == m_Parent) {
    SetAsLastSibling();
    return;
  }
  // IsChildOf counts the object itself, so this also rejects making it its own parent. Either case
  // would form a cycle of ownership cut off from the world.
  if (parent != nullptr && parent->IsChildOf(this)) {
    Log::Error("SetParent: '" + m_Name + "' cannot become a child of its own descendant '" + parent->m_Name + "'");
    return;
  }
  if (parent != nullptr && &parent->GetWorld() != m_World) {
    Log::Error("SetParent: '" + m_Name + "' and '" + parent->m_Name + "' belong to different worlds");
    return;
  }
  // Read before detaching, since the position has to be the one held under the old parent.
  const Vec2 worldPos = m_Rect.GetPosition();
  m_World->NoteInheritedChange();
  std::unique_ptr<GameObject> self = DetachFromParent();
  if (parent != nullptr) {
    m_Parent = parent;
    parent->m_Children.push_back(std::move(self));
  } else {
    m_World->AddRoot(std::move(self));
  }
  // Restored before the hooks run, so they see the final position.
  if (worldPositionStays) m_Rect.SetPosition(worldPos);
  std::vector<Ref<Component>> touched;
  RefreshActive(parent == nullptr || parent->m_ActiveInHierarchy, touched);
  for (auto& ref : touched)
    if (Component* c = ref.Get()) c->SyncLifecycle();
}

std::size_t GameObject::GetSiblingIndex() const {
  const auto& siblings = m_Parent != nullptr ? m_Parent->m_Children : m_World->GetRoots();
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return i;
  return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
  auto& siblings = m_Parent != nullptr ? m_Parent->m_Children : m_World->m_Roots;
  const std::size_t from = GetSiblingIndex();
  // The list holds at least this object, so size minus one can't wrap around.
  index = std::min(index, siblings.size() - 1);
  if (from == index) return;
  std::unique_ptr<GameObject> self = std::move(siblings[from]);
  // The index is the place after removal: moving A to 2 in A, B, C, D leaves B, C, D and then
  // gives B, C, A, D.
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

// The largest size_t is clamped to the last place by SetSiblingIndex.
void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<std::size_t>(-1)); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// Follows a slash-separated path one level of children at a time. The first child with a matching
// name is taken without backtracking: if two are called "a", "a/b" looks only in the first. An
// empty path gives null, not this object.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* node = this;
  while (!path.empty() && node != nullptr) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& child : node->m_Children)
      if (child->m_Name == part) {
        next = child.get();
        break;
      }
    node = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(node == this ? nullptr : node);
}

// Searches depth first, so a match deep under the first child wins over a second child of that
// name.
GameObject* GameObject::FindDeep(std::string_view name) const {
  for (const auto& child : m_Children) {
    if (child->m_Name == name) return child.get();
    if (GameObject* found = child->FindDeep(name)) return found;
  }
  return nullptr;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* g = this; g != nullptr; g = g->m_Parent)
    if (g == ancestor) return true;
  return false;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // Set before registering, because SyncLifecycle returns early for a component without an object.
  raw->m_GameObject = this;
  m_Components.push_back(std::move(component));
  m_World->RegisterComponent(raw);
}

void GameObject::DontDestroyOnLoad() {
  GameObject* root = this;
  while (root->m_Parent != nullptr) root = root->m_Parent;
  // The mark goes on the topmost ancestor, not on the object the call was made on.
  root->m_DontDestroyOnLoad = true;
}

}  // namespace engine
