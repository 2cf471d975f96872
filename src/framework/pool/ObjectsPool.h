#pragma once

#include <functional>
#include <map>
#include <memory>

#include "framework/pool/ObjectPool.h"

namespace Framework {

// One pool per key M: each key's pool creates its objects through the shared factory. The
// per-key pools share the factory itself, not the keyed pool, so a keyed pool may be moved.
template <class M, class T>
class ObjectsPool {
public:
  using Factory = std::function<T*(const M& key, engine::GameObject* parent)>;

  ObjectsPool(engine::GameObject* parent, Factory createObjectFunc, const std::map<M, int>& templeteDic)
      : m_Parent(parent), m_CreateObjectFunc(std::make_shared<const Factory>(std::move(createObjectFunc))) {
    for (const auto& [key, count] : templeteDic) {
      M k = key;
      std::shared_ptr<const Factory> factory = m_CreateObjectFunc;
      m_Dic[key] = std::make_unique<ObjectPool<T>>(
          parent, [factory, k](engine::GameObject* p) { return (*factory)(k, p); }, count, true);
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
  std::shared_ptr<const Factory> m_CreateObjectFunc;
  std::map<M, std::unique_ptr<ObjectPool<T>>> m_Dic;
};

}  // namespace Framework
