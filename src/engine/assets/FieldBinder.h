#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class RectTransform;

// A component type a reference field can name. The object and transform types are ruled out
// first: they are only declared here, and asking whether they derive from Component would need
// their definitions.
template <class T>
concept ComponentField = !std::is_same_v<T, GameObject> && !std::is_same_v<T, RectTransform> && std::is_base_of_v<Component, T>;

// Binds a component's declared fields to what its prefab names. A component lists each
// field once in BindFields():
//   void BindFields(FieldBinder& b) override {
//     UIBase::BindFields(b);
//     b.Field("m_BtnPause", m_BtnPause);      // Ref<Button>: the Button on the named object
//     b.Field("m_PropItemPrefab", m_Item);    // Ref<GameObject>: a template object
//     b.Field("m_Speed", m_Speed);            // a plain value
//   }
// In the prefab, "fields" maps names to values: a reference is a path from the prefab root
// ("Top/BtnPause", "" for the root itself), null for a deliberate none, or
// {"prefab": "Assets/..."} for a nested prefab used as a template. Every reference field
// the prefab leaves unbound, and every prefab field no component declares, is reported.
class FieldBinder {
public:
  FieldBinder(GameObject* root, const nlohmann::json* fields, std::string context);

  // Binds a reference to a game object.
  void Field(const char* name, Ref<GameObject>& ref);
  void Field(const char* name, GameObject*& ref);
  // Binds a reference to the rectangle transform of an object.
  void Field(const char* name, RectTransform*& ref);
  // Binds a reference to a component of type T on the named object.
  template <class T>
  requires ComponentField<T>
  void Field(const char* name, Ref<T>& ref) {
    GameObject* go = nullptr;
    if (!ResolveReference(name, &go)) return;
    ref = FirstComponent<T>(go);
    if (go != nullptr && !ref) Unbound(name, "the object has no component of the field's type");
  }
  template <class T>
  requires ComponentField<T>
  void Field(const char* name, T*& ref) {
    Ref<T> r;
    Field(name, r);
    ref = r.Get();
  }
  // Binds a list of references (a JSON array of paths).
  template <class T>
  void Field(const char* name, std::vector<Ref<T>>& refs) {
    std::vector<GameObject*> objects;
    if (!ResolveList(name, objects)) return;
    refs.clear();
    for (GameObject* go : objects) {
      if constexpr (std::is_same_v<T, GameObject>) {
        refs.emplace_back(go);
      } else {
        T* c = FirstComponent<T>(go);
        if (go != nullptr && c == nullptr) Unbound(name, "an element has no component of the field's type");
        refs.emplace_back(c);
      }
    }
  }
  // Binds plain values; a missing value keeps the field's default.
  void Field(const char* name, bool& value);
  void Field(const char* name, int& value);
  void Field(const char* name, float& value);
  void Field(const char* name, std::string& value);
  void Field(const char* name, Vec2& value);
  void Field(const char* name, Color& value);
  void Field(const char* name, std::vector<std::string>& value);
  void Field(const char* name, std::vector<float>& value);
  template <class E>
  requires std::is_enum_v<E>
  void Field(const char* name, E& value) {
    int raw = static_cast<int>(value);
    Field(name, raw);
    value = static_cast<E>(raw);
  }

  // Problems found so far ("<context>: field m_X ...").
  const std::vector<std::string>& Problems() const { return m_Problems; }
  // Reports prefab fields that no BindFields call declared.
  void CheckUndeclared();

private:
  // The first live component of type T on `go` (as GameObject::GetComponent), or null.
  template <class T>
  static T* FirstComponent(const GameObject* go) {
    if (go == nullptr) return nullptr;
    for (const auto& c : ComponentsOf(go))
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->IsDestroying()) return t;
    return nullptr;
  }
  static const std::vector<std::unique_ptr<Component>>& ComponentsOf(const GameObject* go);
  const nlohmann::json* Find(const char* name);
  bool ResolveReference(const char* name, GameObject** out);
  bool ResolvePath(const nlohmann::json& value, const char* name, GameObject** out);
  // The objects of a list field, one per path that resolves (null for a null path); false,
  // with the field reported, when the field is missing or not an array.
  bool ResolveList(const char* name, std::vector<GameObject*>& out);
  void Unbound(const char* name, const std::string& why);

  GameObject* m_Root;
  const nlohmann::json* m_Fields;
  std::string m_Context;
  std::vector<std::string> m_Declared;
  std::vector<std::string> m_Problems;
};

}  // namespace engine
