#pragma once

#include <memory>

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "framework/pool/ObjectPool.h"

namespace Framework {

// A pool as a scene component: its template and idle parent come from a layout (or are set
// in code) and Init builds the pool.
template <class T>
class MonoObjectPool : public engine::Component {
public:
  // Builds the pool from m_Parent and m_Prefab, pre-filled with `defaultNum`.
  void Init(int defaultNum, bool needSetActive) {
    m_ObjectPool = std::make_unique<ObjectPool<T>>(m_Parent.Get(), m_Prefab.Get(), defaultNum, needSetActive);
  }
  T* UseObject(engine::GameObject* parent = nullptr) { return m_ObjectPool ? m_ObjectPool->UseObject(parent) : nullptr; }
  void RecycleObject(T* obj) {
    if (m_ObjectPool) m_ObjectPool->RecycleObject(obj);
  }
  void BindFields(engine::FieldBinder& b) override {
    b.Field("m_Parent", m_Parent);
    b.Field("m_Prefab", m_Prefab);
  }

  engine::Ref<engine::GameObject> m_Parent;
  engine::Ref<T> m_Prefab;
  std::unique_ptr<ObjectPool<T>> m_ObjectPool;
};

}  // namespace Framework
