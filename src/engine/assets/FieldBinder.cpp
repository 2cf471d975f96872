/*
 * Matches the fields a component declares against the JSON "fields" object of its prefab. Each
 * Field overload looks its value up through Find, which also records the name as declared, then
 * either converts a plain value or follows a path to an object, starting at the root given to the
 * constructor. Failures are collected as text and do not stop the bind, so one pass can gather
 * several. CheckUndeclared compares the JSON with the recorded names, so it has to run after the
 * component's BindFields.
 */
#include "engine/assets/FieldBinder.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// Lives here because FirstComponent is a header template, where GameObject is only forward
// declared.
const std::vector<std::unique_ptr<Component>>& FieldBinder::ComponentsOf(const GameObject* go) { return go->GetComponents(); }

// `fields` is borrowed, so the JSON has to outlive the binder. Anything but an object is stored as
// null; plain values then keep their defaults and references are reported as missing.
FieldBinder::FieldBinder(GameObject* root, const nlohmann::json* fields, std::string context)
    : m_Root(root), m_Fields(fields != nullptr && fields->is_object() ? fields : nullptr), m_Context(std::move(context)) {}

const nlohmann::json* FieldBinder::Find(const char* name) {
  m_Declared.emplace_back(name);
  if (m_Fields == nullptr) return nullptr;
  auto it = m_Fields->find(name);
  return it == m_Fields->end() ? nullptr : &*it;
}

void FieldBinder::Unbound(const char* name, const std::string& why) {
  m_Problems.push_back(m_Context + ": field " + name + " is not bound (" + why + ")");
}

// A null element keeps its slot, while a path that fails is reported and dropped. With only A
// existing, ["A", null, "Gone"] gives two entries, A and null, and the result is still true.
bool FieldBinder::ResolveList(const char* name, std::vector<GameObject*>& out) {
  const nlohmann::json* value = Find(name);
  if (value == nullptr || !value->is_array()) {
    if (value == nullptr)
      Unbound(name, "missing from the prefab");
    else
      Unbound(name, "expected an array of paths");
    return false;
  }
  for (std::size_t i = 0; i < value->size(); ++i) {
    GameObject* go = nullptr;
    if (ResolvePath((*value)[i], name, &go)) out.push_back(go);
  }
  return true;
}

// True with *out null means the prefab asked for none, so callers must judge failure by the result
// and not by the pointer.
bool FieldBinder::ResolvePath(const nlohmann::json& value, const char* name, GameObject** out) {
  *out = nullptr;
  if (value.is_null()) return true;  // a deliberate none
  if (value.is_object() && value.contains("prefab")) {
    // A nested prefab used as a template: an inactive instance under the holder, so that
    // code clones it like any template child.
    const std::string address = value["prefab"].is_string() ? value["prefab"].get<std::string>() : "";
    std::shared_ptr<PrefabAsset> asset = Assets::Load<PrefabAsset>(address);
    if (!asset) {
      Unbound(name, "nested prefab '" + address + "' does not load");
      return false;
    }
    // Passing m_Problems on makes the nested prefab's problems part of this binder's report;
    // without it they would be logged separately.
    GameObject* templ = Prefab::Instantiate(asset, m_Root, &m_Problems);
    // Balances the Load above whether or not an instance was made. The instance's PrefabSource
    // shares ownership of the asset.
    Assets::Release<PrefabAsset>(address);
    if (templ == nullptr) {
      Unbound(name, "nested prefab '" + address + "' does not instantiate");
      return false;
    }
    templ->SetActive(false);
    *out = templ;
    return true;
  }
  if (!value.is_string()) {
    Unbound(name, "expected a path, null or {\"prefab\": ...}");
    return false;
  }
  const std::string path = value.get<std::string>();
  GameObject* node = m_Root;
  std::size_t start = 0;
  // "Top/BtnPause" takes two turns: slash is 3 and part is "Top", then start is 4 and part is
  // "BtnPause". An empty path skips the loop and yields the root itself; empty parts and "." stay
  // on the current node.
  while (node != nullptr && start < path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // This may climb above m_Root; once there is no parent, the walk stops and the path is
    // reported.
    if (part == "..") {
      node = node->GetParent();
    } else if (!part.empty() && part != ".") {
      GameObject* next = nullptr;
      // Among children with the same name, the first one wins.
      for (const auto& child : node->GetChildren())
        if (child->GetName() == part) {
          next = child.get();
          break;
        }
      node = next;
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  if (node == nullptr) {
    Unbound(name, "no object at path '" + path + "'");
    return false;
  }
  *out = node;
  return true;
}

bool FieldBinder::ResolveReference(const char* name, GameObject** out) {
  *out = nullptr;
  const nlohmann::json* value = Find(name);
  if (value == nullptr) {
    Unbound(name, "missing from the prefab");
    return false;
  }
  return ResolvePath(*value, name, out);
}

// A failed lookup leaves the reference as it was, while a null in the prefab clears it.
void FieldBinder::Field(const char* name, Ref<GameObject>& ref) {
  GameObject* go = nullptr;
  if (ResolveReference(name, &go)) ref = go;
}

void FieldBinder::Field(const char* name, GameObject*& ref) {
  GameObject* go = nullptr;
  if (ResolveReference(name, &go)) ref = go;
}

void FieldBinder::Field(const char* name, RectTransform*& ref) {
  GameObject* go = nullptr;
  if (ResolveReference(name, &go)) ref = go != nullptr ? &go->GetRect() : nullptr;
}

namespace {

// A missing value is no problem and keeps the default. A value of the wrong kind is reported and
// also keeps the default.
template <class T, class Check>
void ReadValue(const nlohmann::json* v, T& value, Check&& ok, std::vector<std::string>& problems, const std::string& ctx,
               const char* name) {
  if (v == nullptr) return;
  if (!ok(*v)) {
    problems.push_back(ctx + ": field " + name + " has a value of the wrong kind");
    return;
  }
  value = v->get<T>();
}

}  // namespace

void FieldBinder::Field(const char* name, bool& value) {
  ReadValue(
      Find(name), value, [](const nlohmann::json& j) { return j.is_boolean(); }, m_Problems, m_Context, name);
}
// 2 is accepted but 2.0 is not, as the library stores it as a float. Enum fields pass through here
// too.
void FieldBinder::Field(const char* name, int& value) {
  ReadValue(
      Find(name), value, [](const nlohmann::json& j) { return j.is_number_integer(); }, m_Problems, m_Context, name);
}
void FieldBinder::Field(const char* name, float& value) {
  ReadValue(
      Find(name), value, [](const nlohmann::json& j) { return j.is_number(); }, m_Problems, m_Context, name);
}
void FieldBinder::Field(const char* name, std::string& value) {
  ReadValue(
      Find(name), value, [](const nlohmann::json& j) { return j.is_string(); }, m_Problems, m_Context, name);
}
// One element of the wrong kind rejects the whole list. An empty array passes the check and
// replaces the default.
void FieldBinder::Field(const char* name, std::vector<std::string>& value) {
  ReadValue(
      Find(name), value,
      [](const nlohmann::json& j) { return j.is_array() && std::all_of(j.begin(), j.end(), [](const auto& e) { return e.is_string(); }); },
      m_Problems, m_Context, name);
}
void FieldBinder::Field(const char* name, std::vector<float>& value) {
  ReadValue(
      Find(name), value,
      [](const nlohmann::json& j) { return j.is_array() && std::all_of(j.begin(), j.end(), [](const auto& e) { return e.is_number(); }); },
      m_Problems, m_Context, name);
}
// ParseVec2 writes only on success, so a malformed value leaves the default in place.
void FieldBinder::Field(const char* name, Vec2& value) {
  const nlohmann::json* v = Find(name);
  if (v != nullptr && !Prefab::ParseVec2(*v, &value)) m_Problems.push_back(m_Context + ": field " + name + " is not [x, y]");
}
void FieldBinder::Field(const char* name, Color& value) {
  const nlohmann::json* v = Find(name);
  if (v != nullptr && !Prefab::ParseColor(*v, &value)) m_Problems.push_back(m_Context + ": field " + name + " is not a colour");
}

void FieldBinder::CheckUndeclared() {
  if (m_Fields == nullptr) return;
  for (auto it = m_Fields->begin(); it != m_Fields->end(); ++it)
    if (std::find(m_Declared.begin(), m_Declared.end(), it.key()) == m_Declared.end())
      m_Problems.push_back(m_Context + ": field " + it.key() + " is not declared by the component");
}

}  // namespace engine
