#pragma once

#include <functional>
#include <map>
#include <memory>

#include "framework/pool/ObjectPool.h"

namespace Framework {

// One pool per key M: each key's pool creates its objects through the shared factory.
template <class M, class T>
class ObjectsPool {
public:
  using Factory = std::function<T*(const M& key, engine::GameObject* parent)>;

  ObjectsPool(engine::GameObject* parent, Factory createObjectFunc, const std::map<M, int>& templeteDic)
      : m_Parent(parent), m_CreateObjectFunc(std::move(createObjectFunc)) {
    for (const auto& [key, count] : templeteDic) {
      M k = key;
      m_Dic[key] = std::make_unique<ObjectPool<T>>(
          parent, [this, k](engine::GameObject* p) { return m_CreateObjectFunc(k, p); }, count, true);
    }
  }
  // An object from the pool of `type`; null when there is no such pool.
  T* UseObject(const M& type, engine::GameObject* parent = nullptr) {
    auto it = m_Dic.find(type);
    return it == m_Dic.end() ? nullptr : it->second->UseObject(parent);
  }
  // Returns an object to the pool of `type`; nothing when there is no such pool.
  void RecycleObject(const M& type, T* obj) {
    auto it = m_Dic.find(type);
    if (it != m_Dic.end()) it->second->RecycleObject(obj);
  }

private:
  engine::Ref<engine::GameObject> m_Parent;
  Factory m_CreateObjectFunc;
  std::map<M, std::unique_ptr<ObjectPool<T>>> m_Dic;
};

}  // namespace Framework
