/*
 * Puts a singleton component on a root object of its own, which takes ownership of it. Destroying
 * or keeping applies to that whole object, so other components on it share its fate.
 */
#include "framework/core/MonoSingleton.h"

#include "engine/core/GameObject.h"

namespace Framework::singleton_object {

engine::Component* Create(const std::string& name, std::unique_ptr<engine::Component> component) {
  return engine::GameObject::Create(name)->AddConstructedComponent(std::move(component));
}

void Destroy(engine::Component& component) { engine::GameObject::Destroy(component.GetGameObject()); }

void KeepAcrossScenes(engine::Component& component) { component.GetGameObject()->DontDestroyOnLoad(); }

}  // namespace Framework::singleton_object
