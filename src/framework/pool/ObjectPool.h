#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace Framework {

// Keeps idle scene objects of one kind (the component T and the object it sits on) under a
// parent and hands them out again; the last recycled object is handed out first. New
// objects come from the factory when there is one, else from a clone of the template.
// The pool never destroys objects; one destroyed by someone else is dropped when met.
template <class T>
class ObjectPool {
public:
  using Factory = std::function<T*(engine::GameObject* parent)>;
  using Event = std::function<void(T*)>;

  // A pool whose new objects come from `createObjectFunc`, pre-filled with `defaultNum`.
  ObjectPool(engine::GameObject* parent, Factory createObjectFunc, int defaultNum, bool needSetActive)
      : m_Parent(parent), m_CreateObjectFunc(std::move(createObjectFunc)), m_NeedSetActive(needSetActive) {
    Init(defaultNum);
  }
  // A pool whose new objects are clones of `prefab`, pre-filled with `defaultNum`.
  ObjectPool(engine::GameObject* parent, T* prefab, int defaultNum, bool needSetActive)
      : m_Parent(parent), m_Prefab(prefab), m_NeedSetActive(needSetActive) {
    Init(defaultNum);
  }
  virtual ~ObjectPool() = default;

  // Hands out an object: an idle one, or a new one. Under a different `parent` it moves
  // there with its local position, rotation and scale reset; it is activated.
  T* UseObject(engine::GameObject* parent = nullptr) {
    T* obj = ReuseObject();
    if (obj == nullptr) obj = CreateObject();
    if (obj == nullptr) return nullptr;
    UseListener(obj);
    // `auto`: the object type's members are looked up where the pool is used.
    auto* go = obj->GetGameObject();
    if (parent != nullptr && go->GetParent() != parent) {
      go->SetParent(parent, true);
      go->GetRect().SetLocalPosition({0, 0});
      go->GetRect().SetLocalZ(0);
      go->GetRect().SetLocalRotationZ(0);
      go->GetRect().SetLocalScale(engine::Vec3::One());
    }
    go->SetActive(true);
    return obj;
  }

  // Takes an object back: it moves under the pool's parent (keeping its world position),
  // is deactivated when the pool asks for it and becomes idle. Absent, destroyed and
  // already idle objects are ignored.
  void RecycleObject(T* obj) {
    engine::Ref<T> ref(obj);
    if (!ref.IsUsable()) return;
    for (const auto& idle : m_List)
      if (idle.Get() == obj) return;
    obj->GetGameObject()->SetParent(m_Parent.Get(), true);
    if (m_NeedSetActive) obj->GetGameObject()->SetActive(false);
    RecycleListener(obj);
    m_List.push_back(ref);
  }

  // A new object from the factory, or a clone of the template under the pool's parent.
  T* CreateObject() {
    T* obj = nullptr;
    if (m_CreateObjectFunc) {
      obj = m_CreateObjectFunc(m_Parent.Get());
    } else if (T* prefab = m_Prefab.Get()) {
      auto* copy = engine::Prefab::Clone(prefab->GetGameObject(), m_Parent.Get());
      obj = copy != nullptr ? copy->template GetComponent<T>() : nullptr;
    } else {
      engine::Log::Error("ObjectPool: neither a factory nor a template to create objects from");
    }
    if (obj != nullptr) CreateListener(obj);
    return obj;
  }

  // The last idle object that still exists, taken off the idle list; null when none.
  T* ReuseObject() {
    while (!m_List.empty()) {
      engine::Ref<T> last = m_List.back();
      m_List.pop_back();
      if (last.IsUsable()) return last.Get();
    }
    return nullptr;
  }

  // Number of idle entries (destroyed ones included until met).
  std::size_t IdleCount() const { return m_List.size(); }

  std::vector<Event> CreateEvent;
  std::vector<Event> UseEvent;
  std::vector<Event> RecycleEvent;

protected:
  virtual void CreateListener(T* t) {
    for (auto& e : CreateEvent) e(t);
  }
  virtual void UseListener(T* t) {
    for (auto& e : UseEvent) e(t);
  }
  virtual void RecycleListener(T* t) {
    for (auto& e : RecycleEvent) e(t);
  }

private:
  void Init(int defaultNum) {
    m_List.clear();
    for (int i = 0; i < defaultNum; ++i) RecycleObject(CreateObject());
  }

  engine::Ref<engine::GameObject> m_Parent;
  engine::Ref<T> m_Prefab;
  Factory m_CreateObjectFunc;
  std::vector<engine::Ref<T>> m_List;
  bool m_NeedSetActive = true;
};

}  // namespace Framework
