#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class GameObject;
class RoutineScheduler;

// A per-frame subsystem (tweens, input, audio fades) that the world ticks at a fixed
// point of the frame. Registered systems are not owned by the world.
class FrameSystem {
public:
  virtual ~FrameSystem() = default;
  // Runs once per frame after routines; `dt` is scaled game time, `unscaledDt` real time.
  virtual void Tick(float dt, float unscaledDt) = 0;
  // Drops everything the system holds for objects of the world (World::Reset).
  virtual void OnWorldReset() {}
};

// The scene: the root objects, the component update list, routines, the deferred-destroy
// queue and the frame phases. One world is current for the process (World::Get()); tests
// call Reset() between cases. Main thread only.
//
// A frame (Tick): Start for new components → Update → routines → frame systems (tweens)
// → LateUpdate → end-of-frame routines → deferred destroys → main-thread dispatch. Each
// phase walks only the components it may concern: Start the ones not started yet, Update
// and LateUpdate the ones whose class has that hook (see Component), each in the order the
// components were added.
class World {
public:
  // The current world.
  static World& Get();

  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Destroys every object (including those kept across scenes) and forgets all state.
  void Reset();

  // Runs one frame of game logic with the time already advanced (see Time).
  void Tick();

  // The canvas size in canvas units (reference 1080 × 1920, extended to the window's shape).
  Vec2 GetCanvasSize() const { return m_CanvasSize; }
  void SetCanvasSize(Vec2 size) { m_CanvasSize = size; }

  // The root objects in draw order.
  const std::vector<std::unique_ptr<GameObject>>& GetRoots() const { return m_Roots; }
  // Finds a root by name (first match), or null.
  GameObject* FindRoot(std::string_view name) const;
  // Finds an object by path from the roots ("Root/Child"), or null.
  GameObject* Find(std::string_view path) const;

  // Destroys every root not kept across scenes (deferred like Destroy).
  void UnloadScene();

  // Holds back Awake/OnEnable of components added until the matching EndLifecycleBatch
  // (prefab instantiation binds fields first). Batches nest.
  void BeginLifecycleBatch();
  // Ends a batch; at the outermost end the held components get Awake/OnEnable in order.
  void EndLifecycleBatch();

  // Registers a frame system; it runs in registration order.
  void AddSystem(FrameSystem* system);
  void RemoveSystem(FrameSystem* system);

  // App notices, delivered to every live component.
  void NotifyPause(bool paused);
  void NotifyFocus(bool focused);
  void NotifyQuit();

  // The routine scheduler of this world.
  RoutineScheduler& GetRoutines() { return *m_Routines; }

  // Runs `fn` at the end of the current frame (after deferred destroys).
  void RunAtEndOfFrame(std::function<void()> fn) { m_EndOfFrame.push_back(std::move(fn)); }

  // A counter that changes whenever state inherited down the tree may have changed: a
  // component that hands state to its subtree (CanvasGroup) calls NoteInheritedChange when it
  // changes, and the world does on every reparenting and destruction. Caches of inherited
  // state keep the count they were computed at and are stale once it differs.
  std::uint64_t GetInheritedVersion() const { return m_InheritedVersion; }
  void NoteInheritedChange() { ++m_InheritedVersion; }

  // How many components the last Tick's Update and LateUpdate phases visited (benchmarks, tests).
  std::size_t GetUpdateWalkCount() const { return m_UpdateWalk; }
  std::size_t GetLateUpdateWalkCount() const { return m_LateUpdateWalk; }

private:
  friend class GameObject;
  friend class Component;

  void AddRoot(std::unique_ptr<GameObject> root, std::size_t index = static_cast<std::size_t>(-1));
  std::unique_ptr<GameObject> TakeRoot(GameObject* root);
  void RegisterComponent(Component* component);
  void QueueDestroy(Object* object);
  void FlushDestroys();
  void DestroyNow(Object* object);
  void RunDestroyHooks(GameObject* object);
  void CompactComponents();
  // Runs `hook` on the components of `list` that are live and started, keeping the list's
  // order and dropping the dead ones and those `gone` says have no such hook.
  template <class Hook, class Gone>
  std::size_t Walk(std::vector<Ref<Component>>& list, Hook&& hook, Gone&& gone);

  Vec2 m_CanvasSize{1080, 1920};
  std::vector<std::unique_ptr<GameObject>> m_Roots;
  std::vector<Ref<Component>> m_Components;    // every registered component (notices)
  std::vector<Ref<Component>> m_Unstarted;     // registered, Start not run yet
  std::vector<Ref<Component>> m_Updating;      // may have an Update of their own
  std::vector<Ref<Component>> m_LateUpdating;  // may have a LateUpdate of their own
  bool m_Compact = false;                      // a component was destroyed since the last compaction
  std::uint64_t m_InheritedVersion = 1;
  std::size_t m_UpdateWalk = 0, m_LateUpdateWalk = 0;
  std::vector<Ref<Component>> m_Batched;
  int m_BatchDepth = 0;
  std::vector<Ref<Object>> m_DestroyQueue;
  std::vector<FrameSystem*> m_Systems;
  std::vector<std::function<void()>> m_EndOfFrame;
  std::unique_ptr<RoutineScheduler> m_Routines;
  bool m_Resetting = false;
};

}  // namespace engine
