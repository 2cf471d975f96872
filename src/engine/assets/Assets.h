#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class GameObject;

// The asset loader: maps an address such as "Assets/UI/Game/CombatUI.prefab" to the file
// assets/<address> under the content root, loads it synchronously through the loader
// registered for its type, and caches it by (address, type) with a reference count (one per
// Load). Instances made from prefabs are tracked by their object's handle, so that
// ReleaseInstance destroys them and drops their reference, and an instance destroyed any
// other way drops its entry and reference at the loader's next call. Assets leave the cache
// when their count reaches zero, except parsed prefabs, which stay until Clear: a closed
// panel opens again without reading or parsing its file. Types marked with KeepWhileUsed
// (pictures) are held by the cache only while someone outside it holds them: once the last
// image showing a picture is gone (its panel closed), the picture and its texture go, and the
// next Load reads the file again.
// Main thread only. A failed load logs one error naming the address and returns null.
class Assets {
public:
  using Loader = std::function<std::shared_ptr<void>(const std::string& path, const std::string& address)>;

  // Registers how assets of type T are read from a file.
  template <class T>
  static void RegisterLoader(std::function<std::shared_ptr<T>(const std::string& path, const std::string& address)> fn) {
    RegisterLoaderFor(typeid(T), [fn = std::move(fn)](const std::string& path, const std::string& address) {
      return std::static_pointer_cast<void>(fn(path, address));
    });
  }

  // Makes the cache hold assets of type T only while they are used elsewhere (see above).
  template <class T>
  static void KeepWhileUsed() {
    KeepWhileUsedFor(typeid(T));
  }

  // Loads (or finds in the cache) the asset of type T at `address`; adds a reference.
  template <class T>
  static std::shared_ptr<T> Load(std::string_view address) {
    return std::static_pointer_cast<T>(LoadAs(typeid(T), address));
  }
  // Drops one reference taken by Load; the asset leaves the cache at zero.
  template <class T>
  static void Release(std::string_view address) {
    ReleaseAs(typeid(T), address);
  }
  // Instantiates the prefab at `address` under `parent` (null: a scene root), keeping its
  // local layout; the instance is tracked. Returns null on failure.
  static GameObject* Instantiate(std::string_view address, GameObject* parent = nullptr);
  // Destroys an instance made by Instantiate and drops its reference; other objects are
  // just destroyed. Null does nothing.
  static void ReleaseInstance(GameObject* instance);

  // The file behind an address, or empty when the address is not a safe relative path.
  static std::string PathOf(std::string_view address);
  // Whether a file exists for `address`.
  static bool Exists(std::string_view address);
  // The reference count of a cached asset (0 when not cached).
  template <class T>
  static int RefCount(std::string_view address) {
    return RefCountAs(typeid(T), address);
  }
  // Whether the asset of type T at `address` is in the cache (referenced or resident; for a
  // KeepWhileUsed type, still used somewhere).
  template <class T>
  static bool IsCached(std::string_view address) {
    return IsCachedAs(typeid(T), address);
  }
  // Number of live tracked instances.
  static std::size_t InstanceCount();
  // Empties the cache and forgets tracked instances (tests, shutdown).
  static void Clear();
  // Reads a whole file as text; false when it cannot be read.
  static bool ReadFile(const std::string& path, std::string* out);

private:
  static void RegisterLoaderFor(std::type_index type, Loader loader);
  static void KeepWhileUsedFor(std::type_index type);
  static std::shared_ptr<void> LoadAs(std::type_index type, std::string_view address);
  static void ReleaseAs(std::type_index type, std::string_view address);
  static int RefCountAs(std::type_index type, std::string_view address);
  static bool IsCachedAs(std::type_index type, std::string_view address);
};

// A text file loaded by address (tables, level groups, word lists, JSON documents).
struct TextAsset {
  std::string address;
  std::string text;
};

}  // namespace engine
