#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/core/ISingleton.h"
#include "framework/core/TypeName.h"

namespace Framework {

// The scene object a singleton component lives on, kept out of line so that this header needs
// only the component type.
namespace singleton_object {
// Creates a scene root named `name` holding `component`; returns the component.
engine::Component* Create(const std::string& name, std::unique_ptr<engine::Component> component);
// Asks for the object holding `component` to be destroyed at the end of the frame.
void Destroy(engine::Component& component);
// Keeps the object holding `component` across scene changes.
void KeepAcrossScenes(engine::Component& component);
}  // namespace singleton_object

// A manager that lives in the scene as a component (it needs frames, routines or the
// app's pause and quit notices). Instance() returns the registered component, creating a
// scene object named after T's full name ("Framework.AudioManager") when there is none.
// A copy that arrives later with a scene destroys its own object; destroying the
// registered one calls Dispose() and a later Instance() builds a fresh one.
// A derived class that overrides Awake or OnDestroy must call the base versions.
template <class T>
class MonoSingleton : public engine::Component, public ISingleton {
public:
  // The registered component, created on first use. Main thread only.
  static T& Instance() {
    if (T* existing = instance.Get()) return *existing;
    std::lock_guard lock(lockObject);
    if (T* existing = instance.Get()) return *existing;
    T* created = static_cast<T*>(singleton_object::Create(TypeName<T>(), std::make_unique<T>()));
    // Inside a lifecycle batch Awake waits; register now so the batch's Awake sees itself.
    if (!instance) RegisterSelf(created);
    instance = created;
    created->OnInit();
    return *created;
  }

  // Whether a registered component exists right now (without creating one).
  static bool HasInstance() { return static_cast<bool>(instance); }

  void OnInit() override {}
  void Dispose() override {}

  std::string_view GetTypeName() const override { return kName; }

protected:
  // The creation hook: registers this component, or destroys a duplicate's object.
  void Awake() override {
    if (T* existing = instance.Get()) {
      if (existing != static_cast<T*>(this)) singleton_object::Destroy(*this);
      return;
    }
    RegisterSelf(static_cast<T*>(this));
  }

  // The destruction hook: the registered component disposes and unregisters.
  void OnDestroy() override {
    if (instance.Get() == static_cast<T*>(this)) {
      Dispose();
      instance.Reset();
    }
  }

private:
  static void RegisterSelf(T* self) {
    instance = self;
    singleton_object::KeepAcrossScenes(*self);
  }

  static inline engine::Ref<T> instance;
  static inline std::mutex lockObject;
  static inline const std::string kName = TypeName<T>();
};

}  // namespace Framework
