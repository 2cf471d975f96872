/*
 * Owns the root objects and drives their components through each frame. Tick starts new
 * components, runs Update, routines, systems and LateUpdate, then end-of-frame routines, queued
 * destroys, end-of-frame callbacks and the main thread dispatcher. The component lists hold
 * non-owning Refs, because a hook may add or destroy components in the middle of a walk.
 * Destroying takes two stages: QueueDestroy marks an object and its subtree at once, and
 * FlushDestroys later runs the hooks and frees it.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {

World& World::Get() {
  static World* world = new World();  // lives for the process; Reset() empties it
  return *world;
}

World::World() : m_Routines(std::make_unique<RoutineScheduler>()) {}

World::~World() { Reset(); }

void World::Reset() {
  m_Resetting = true;
  m_Routines->Clear();
  // Systems hear of the reset but stay registered, as m_Systems is not cleared.
  for (std::size_t i = 0; i < m_Systems.size(); ++i) m_Systems[i]->OnWorldReset();
  // Run the destroy hooks of everything first, then free the objects.
  for (std::size_t i = 0; i < m_Roots.size(); ++i) RunDestroyHooks(m_Roots[i].get());
  m_Roots.clear();
  m_Components.clear();
  m_Unstarted.clear();
  m_Updating.clear();
  m_LateUpdating.clear();
  m_Compact = false;
  ++m_InheritedVersion;
  m_Batched.clear();
  m_BatchDepth = 0;
  m_DestroyQueue.clear();
  m_EndOfFrame.clear();
  // The second clear catches routines that the destroy hooks started after the first one.
  m_Routines->Clear();
  m_Resetting = false;
}

GameObject* World::FindRoot(std::string_view name) const {
  for (const auto& root : m_Roots)
    if (root->GetName() == name) return root.get();
  return nullptr;
}

GameObject* World::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  // For "Menu/Panel/Title" the root is "Menu" and its Find gets "Panel/Title". Without a slash,
  // npos makes substr return the whole path.
  GameObject* root = FindRoot(path.substr(0, slash));
  if (root == nullptr || slash == std::string_view::npos) return root;
  return root->Find(path.substr(slash + 1));
}

void World::AddRoot(std::unique_ptr<GameObject> root, std::size_t index) {
  root->m_Parent = nullptr;
  // An index at or past the end appends.
  if (index >= m_Roots.size())
    m_Roots.push_back(std::move(root));
  else
    m_Roots.insert(m_Roots.begin() + static_cast<std::ptrdiff_t>(index), std::move(root));
}

// Passes ownership to the caller; an object that is not a root gives null and leaves the list as
// it was.
std::unique_ptr<GameObject> World::TakeRoot(GameObject* root) {
  auto it = std::find_if(m_Roots.begin(), m_Roots.end(), [root](const auto& p) { return p.get() == root; });
  if (it == m_Roots.end()) return nullptr;
  std::unique_ptr<GameObject> out = std::move(*it);
  m_Roots.erase(it);
  return out;
}

void World::RegisterComponent(Component* component) {
  m_Components.emplace_back(component);
  m_Unstarted.emplace_back(component);
  m_Updating.emplace_back(component);
  m_LateUpdating.emplace_back(component);
  if (component->GetDrawRole() == Component::DrawRole::Group) ++m_InheritedVersion;
  // Within a batch the lifecycle sync is put off to EndLifecycleBatch, so that components built
  // together all exist before the first is synced.
  if (m_BatchDepth > 0) {
    component->m_AwakePending = true;
    m_Batched.emplace_back(component);
  } else if (component->GetGameObject()->IsActiveInHierarchy()) {
    component->SyncLifecycle();
  }
}

void World::BeginLifecycleBatch() { ++m_BatchDepth; }

void World::EndLifecycleBatch() {
  if (m_BatchDepth == 0) {
    Log::Error("EndLifecycleBatch without BeginLifecycleBatch");
    return;
  }
  // Batches nest, and only the outermost end does the work: at depth 2 the first call returns
  // here.
  if (--m_BatchDepth > 0) return;
  std::vector<Ref<Component>> batched;
  // Swapped out because syncing may run code that opens a new batch and appends to m_Batched.
  batched.swap(m_Batched);
  // All flags are cleared in a loop of their own, so that no component synced early meets another
  // of the batch still marked as pending.
  for (auto& ref : batched)
    if (Component* c = ref.Get()) c->m_AwakePending = false;
  for (auto& ref : batched)
    if (Component* c = ref.Get()) c->SyncLifecycle();
}

void World::AddSystem(FrameSystem* system) {
  // A system added twice is still ticked once per frame.
  if (std::find(m_Systems.begin(), m_Systems.end(), system) == m_Systems.end()) m_Systems.push_back(system);
}

void World::RemoveSystem(FrameSystem* system) { m_Systems.erase(std::remove(m_Systems.begin(), m_Systems.end(), system), m_Systems.end()); }

void World::CompactComponents() {
  // Destroying sets the flag, so the full list is scanned only when something may have gone.
  if (!m_Compact) return;
  m_Compact = false;
  m_Components.erase(std::remove_if(m_Components.begin(), m_Components.end(), [](const Ref<Component>& r) { return !r; }),
                     m_Components.end());
}

template <class Hook, class Gone>
std::size_t World::Walk(std::vector<Ref<Component>>& list, Hook&& hook, Gone&& gone) {
  // By index and compacting as it goes: a hook may add components (at the end, left for the
  // next frame) or destroy any.
  const std::size_t count = list.size();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = list[i].Get();
    if (c == nullptr || gone(*c)) continue;
    if (kept != i) list[kept] = std::move(list[i]);
    // Remembers the slot as an index, since a hook that adds components may reallocate the list.
    // If the component is gone afterwards, kept falls back to this slot.
    const std::size_t at = kept++;
    // A component that is not live keeps its place but gets no call, so its Start waits until it
    // is live.
    if (!c->m_Live || c->IsDestroying()) continue;
    hook(*c);
    // The base hook has just said the class has none: it leaves the walk now.
    if (Component* after = list[at].Get(); after == nullptr || gone(*after)) kept = at;
  }
  // With 3 entries at first, one gone and one added by a hook, kept is 2 and count is 3: slot 2 is
  // erased and the new entry moves down into it.
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.begin() + static_cast<std::ptrdiff_t>(count));
  return count;
}

void World::Tick() {
  CompactComponents();
  Walk(
      m_Unstarted,
      [](Component& c) {
        // Set before the call, so that the gone test drops the component from m_Unstarted as soon
        // as Start returns.
        c.m_Started = true;
        c.Start();
      },
      [](const Component& c) { return c.m_Started; });
  m_UpdateWalk = Walk(
      m_Updating,
      [](Component& c) {
        // A component created during another's Start is already in this list but has not started;
        // its updates begin after its own Start, in a later frame.
        if (c.m_Started) c.Update();
      },
      [](const Component& c) { return c.m_NoUpdate; });
  m_Routines->Tick();
  // By index: a system may register or remove systems while it ticks.
  for (std::size_t i = 0; i < m_Systems.size(); ++i) m_Systems[i]->Tick(Time::DeltaTime(), Time::UnscaledDeltaTime());
  m_LateUpdateWalk = Walk(
      m_LateUpdating,
      [](Component& c) {
        if (c.m_Started) c.LateUpdate();
      },
      [](const Component& c) { return c.m_NoLateUpdate; });
  m_Routines->TickEndOfFrame();
  FlushDestroys();
  std::vector<std::function<void()>> endOfFrame;
  // A callback queued by one of these callbacks goes into the emptied member list and runs next
  // frame.
  endOfFrame.swap(m_EndOfFrame);
  for (auto& fn : endOfFrame) fn();
  MainThreadDispatcher::Drain();
}

void World::UnloadScene() {
  for (const auto& root : m_Roots)
    if (!root->IsDontDestroyOnLoad()) GameObject::Destroy(root.get());
}

void World::QueueDestroy(Object* object) {
  object->MarkDestroying();
  // A group going away stops counting at once.
  ++m_InheritedVersion;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    // Components of a dying object read as going too.
    std::vector<GameObject*> stack{go};
    // Marks the whole subtree now, although its hooks run only when the queue is flushed.
    while (!stack.empty()) {
      GameObject* g = stack.back();
      stack.pop_back();
      g->MarkDestroying();
      for (auto& c : g->m_Components) c->MarkDestroying();
      for (auto& child : g->m_Children) stack.push_back(child.get());
    }
  }
  m_DestroyQueue.emplace_back(object);
}

void World::FlushDestroys() {
  // Hooks may destroy more objects; a bounded number of passes keeps a hook that destroys
  // endlessly from hanging the frame.
  for (int pass = 0; pass < 64 && !m_DestroyQueue.empty(); ++pass) {
    std::vector<Ref<Object>> queue;
    // Destroys requested by hooks land in the emptied queue and are handled in the next pass. A
    // Ref to an object already freed, say with its parent, comes back null and is skipped.
    queue.swap(m_DestroyQueue);
    for (auto& ref : queue)
      if (Object* o = ref.Get()) DestroyNow(o);
  }
  if (!m_DestroyQueue.empty()) Log::Error("World: destroy hooks kept destroying objects; the rest waits for the next frame");
}

void World::RunDestroyHooks(GameObject* object) {
  m_Compact = true;
  // Components are gathered before any hook runs, so hooks that change the tree do not disturb the
  // traversal.
  std::vector<Ref<Component>> components;
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->MarkDestroying();
    for (auto& c : g->m_Components) components.emplace_back(c.get());
    // Pushed in reverse so that the first child is popped first; parents come before their
    // children and siblings keep their order.
    for (auto it = g->m_Children.rbegin(); it != g->m_Children.rend(); ++it) stack.push_back(it->get());
  }
  for (auto& ref : components) {
    Component* c = ref.Get();
    if (c == nullptr) continue;
    c->MarkDestroying();
    m_Routines->StopOwner(c);
    if (c->m_Live) {
      // Cleared before the call, so a hook that leads back into destroying this component does not
      // get OnDisable twice. m_Awoken below works alike, and a component that never awoke gets no
      // OnDestroy.
      c->m_Live = false;
      c->OnDisable();
    }
    if (c->m_Awoken) {
      c->m_Awoken = false;
      c->OnDestroy();
    }
  }
}

void World::DestroyNow(Object* object) {
  m_Compact = true;
  ++m_InheritedVersion;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    // A hook may free the object itself; the Ref then reads as empty and the rest is skipped.
    const Ref<GameObject> ref(go);
    RunDestroyHooks(go);
    if (!ref) return;
    // Detaching hands over the owning pointer, so the object has left its parent before it is
    // freed.
    std::unique_ptr<GameObject> owned = go->DetachFromParent();
    owned.reset();
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    const Ref<Component> ref(c);
    c->MarkDestroying();
    m_Routines->StopOwner(c);
    if (c->m_Live) {
      c->m_Live = false;
      c->OnDisable();
    }
    if (ref && c->m_Awoken) {
      c->m_Awoken = false;
      c->OnDestroy();
    }
    if (!ref) return;
    // Erasing the owning pointer frees the component, so c must not be used after this.
    auto& list = c->GetGameObject()->m_Components;
    list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }), list.end());
  }
}

void World::NotifyPause(bool paused) {
  // Walks a copy, as a callback may register components and reallocate m_Components; those added
  // meanwhile are not told.
  std::vector<Ref<Component>> all = m_Components;
  for (auto& ref : all)
    if (Component* c = ref.Get(); c != nullptr && c->m_Awoken && !c->IsDestroying()) c->OnApplicationPause(paused);
}

void World::NotifyFocus(bool focused) {
  std::vector<Ref<Component>> all = m_Components;
  for (auto& ref : all)
    if (Component* c = ref.Get(); c != nullptr && c->m_Awoken && !c->IsDestroying()) c->OnApplicationFocus(focused);
}

void World::NotifyQuit() {
  // Inactive components are told too, provided they have awoken, because m_Live is not checked.
  std::vector<Ref<Component>> all = m_Components;
  for (auto& ref : all)
    if (Component* c = ref.Get(); c != nullptr && c->m_Awoken && !c->IsDestroying()) c->OnApplicationQuit();
}

}  // namespace engine
