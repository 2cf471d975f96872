/*
 * Wraps an object pool keyed on the base component type, so one pool class serves any prefab.
 * Parent and prefab must be set before Init; until Init runs, UseObject returns null and
 * RecycleObject does nothing.
 */
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "framework/pool/ObjectPool.h"

namespace Framework {

// A pool of any component kind; UseObject<T> returns the wanted component of the object.
class MonoObjPool : public engine::Component {
public:
  void Init(int defaultNum, bool needSetActive) {
    // A second call replaces the pool and its idle list, but the old idle objects are not
    // destroyed.
    m_ObjectPool = std::make_unique<ObjectPool<engine::Component>>(m_Parent.Get(), m_Prefab.Get(), defaultNum, needSetActive);
  }
  template <class T>
  T* UseObject(engine::GameObject* parent = nullptr) {
    engine::Component* c = m_ObjectPool ? m_ObjectPool->UseObject(parent) : nullptr;
    return c != nullptr ? c->GetGameObject()->GetComponent<T>() : nullptr;
  }
  void RecycleObject(engine::Component* obj) {
    if (m_ObjectPool) m_ObjectPool->RecycleObject(obj);
  }
  std::string_view GetTypeName() const override { return "MonoObjPool"; }

  engine::Ref<engine::GameObject> m_Parent;
  engine::Ref<engine::Component> m_Prefab;
  std::unique_ptr<ObjectPool<engine::Component>> m_ObjectPool;
};

}  // namespace Framework
