#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class RectTransform;
class Routine;
class RoutineHandle;
class FieldBinder;

// A behaviour attached to a game object. The engine calls the hooks in this order:
// Awake once when the object is first active in the hierarchy; OnEnable each time the
// component becomes enabled and active; Start once before its first Update; Update every
// frame while enabled and active; OnDisable when it stops being so; OnDestroy when it is
// destroyed (only if Awake ran). App notices (pause, focus, quit) reach every live component.
// The base Update and LateUpdate do nothing and, the first time they run, take the component
// out of the world's walk for that hook, so a class without its own costs nothing per frame
// (an override therefore never calls Component::Update or Component::LateUpdate).
class Component : public Object {
public:
  // What the UI renderer does with a component, fixed by its class, so the per-frame walk
  // of the tree needs no type tests.
  enum class DrawRole : std::uint8_t { None, Graphic, Group, Mask };

  Component() = default;
  ~Component() override;

  DrawRole GetDrawRole() const { return m_DrawRole; }

  // The object this component is attached to.
  GameObject* GetGameObject() const { return m_GameObject; }
  // The object's rectangle transform.
  RectTransform& GetRect() const;
  // The component's own enabled flag.
  bool IsEnabled() const { return m_Enabled; }
  // Enables or disables the component; OnEnable/OnDisable follow if the object is active.
  void SetEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy.
  bool IsActiveAndEnabled() const;

  // Starts a routine owned by this component: it runs at once up to its first wait, and
  // stops for good when this component is destroyed or its object deactivated.
  RoutineHandle StartRoutine(Routine routine);
  // Stops one routine started by this component.
  void StopRoutine(const RoutineHandle& handle);
  // Stops every routine started by this component.
  void StopAllRoutines();

  // The class's display name (prefabs and logs); derived classes may override.
  virtual std::string_view GetTypeName() const { return "Component"; }
  // Declares the fields a prefab binds (see FieldBinder); runs before Awake.
  virtual void BindFields(FieldBinder& /*binder*/) {}

protected:
  // For the classes the renderer treats specially (Graphic, CanvasGroup, RectMask).
  explicit Component(DrawRole role) : m_DrawRole(role) {}
  // Called when SetEnabled changes the own flag, whether or not hooks run.
  virtual void OnEnabledChanged() {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() { m_NoUpdate = true; }
  virtual void LateUpdate() { m_NoLateUpdate = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

private:
  friend class GameObject;
  friend class World;
  // Runs Awake/OnEnable/OnDisable so that the hook state matches the current flags.
  void SyncLifecycle();

  GameObject* m_GameObject = nullptr;
  bool m_Enabled = true;
  bool m_Awoken = false;
  bool m_AwakePending = false;  // added inside a lifecycle batch; Awake waits for its end
  bool m_Live = false;          // OnEnable ran and OnDisable has not since
  bool m_Started = false;
  bool m_NoUpdate = false;      // the class has no Update of its own (its base one ran)
  bool m_NoLateUpdate = false;  // the same for LateUpdate
  DrawRole m_DrawRole = DrawRole::None;
};

}  // namespace engine
