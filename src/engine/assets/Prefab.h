#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Component;
class GameObject;
class FieldBinder;

// A parsed prefab file: a JSON tree of objects, each with a name, an active flag, a
// rectangle transform ("rect"), components and children. A child may instead name another
// prefab ({"prefab": "Assets/...", ...}) that is instantiated in its place.
struct PrefabAsset {
  std::string address;
  nlohmann::json root;

  // Parses a prefab file; null (with an error naming the file) when it is not valid JSON.
  static std::shared_ptr<PrefabAsset> LoadFile(const std::string& path, const std::string& address);
};

// Where an instantiated object came from, so it can be cloned from the same description.
struct PrefabSource {
  std::shared_ptr<const PrefabAsset> asset;
  const nlohmann::json* node = nullptr;
};

// Reads a component's own settings from its JSON (engine components: sprite, colour ...).
using ComponentReader = std::function<void(Component& component, const nlohmann::json& json, const std::string& context)>;
// Adds a component of a registered class to an object.
using ComponentFactory = std::function<Component*(GameObject& object)>;

// Component classes known to prefabs by name ("Image", "CombatUI").
class ComponentRegistry {
public:
  // Registers `T` under `name` with an optional reader of its settings.
  template <class T>
  static void Register(const std::string& name, ComponentReader reader = {}) {
    RegisterFactory(
        name, [](GameObject& object) -> Component* { return AddTo<T>(object); }, std::move(reader));
  }
  static void RegisterFactory(const std::string& name, ComponentFactory factory, ComponentReader reader);
  // Whether `name` is registered.
  static bool IsRegistered(const std::string& name);
  // Every registered name (tests walk them).
  static std::vector<std::string> Names();

  struct Entry {
    ComponentFactory factory;
    ComponentReader reader;
  };
  // The entry registered under `name`, or null.
  static const Entry* Find(const std::string& name);

private:
  template <class T>
  static Component* AddTo(GameObject& object);
  static Component* Attach(GameObject& object, std::unique_ptr<Component> component);
};

// Builds objects from prefab assets.
class Prefab {
public:
  // Instantiates `asset` under `parent` (null: a scene root), binding every component's
  // fields before any Awake runs. Problems (unknown components, unbound fields, missing
  // nested prefabs) are logged with the prefab's address; the instance is still returned.
  static GameObject* Instantiate(const std::shared_ptr<const PrefabAsset>& asset, GameObject* parent,
                                 std::vector<std::string>* problems = nullptr);
  // Makes a fresh copy of an object built from a prefab (a template child or a nested
  // prefab), as the prefab describes it, under `parent`. Null if the object has no source.
  static GameObject* Clone(const GameObject* original, GameObject* parent);

  // Reads colour text "#RRGGBB" or "#RRGGBBAA" (or an array of 3-4 floats); false if malformed.
  static bool ParseColor(const nlohmann::json& value, Color* out);
  // Reads [x, y]; false if malformed.
  static bool ParseVec2(const nlohmann::json& value, Vec2* out);
};

template <class T>
Component* ComponentRegistry::AddTo(GameObject& object) {
  return Attach(object, std::make_unique<T>());
}

}  // namespace engine
