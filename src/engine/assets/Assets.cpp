/*
 * Loads assets by address through a loader per type and shares them from one cache with reference
 * counts. A load goes from the cache to PathOf, then to the loader, and a failure at any of these
 * stages stores nothing. Instantiate takes a prefab reference for the instance it makes and
 * records it by object slot. ReleaseInstance gives that reference back, and instances destroyed in
 * other ways are swept up by ForgetDestroyedInstances. All of this shares the single AssetState
 * behind State(), without locks.
 */
#include "engine/assets/Assets.h"

#include <fstream>
#include <set>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The type is part of the key, so one address loaded as two types has two entries with separate
// counts.
struct CacheKey {
  std::type_index type;
  std::string address;
  bool operator<(const CacheKey& o) const { return type != o.type ? type < o.type : address < o.address; }
};

struct CacheEntry {
  std::shared_ptr<void> asset;  // null for a KeepWhileUsed type
  std::weak_ptr<void> used;     // the asset of a KeepWhileUsed type, while it lives
  int refs = 0;

  // Null when a KeepWhileUsed asset has died, even though its entry is still in the map.
  std::shared_ptr<void> Get() const { return asset ? asset : used.lock(); }
};

// An instance made by Instantiate, found by its object's slot; the generation tells the
// instance from a later object that reuses the slot.
struct TrackedInstance {
  std::uint32_t generation = 0;
  std::string address;
};

struct AssetState {
  std::map<std::type_index, Assets::Loader> loaders;
  std::map<CacheKey, CacheEntry> cache;
  // Types whose assets stay in the cache after their last reference is released.
  std::set<std::type_index> resident;
  // Types held only while used outside the cache.
  std::set<std::type_index> whileUsed;
  std::unordered_map<std::uint32_t, TrackedInstance> instances;
  bool builtinsRegistered = false;
};

// Allocated once and not deleted, so it can still be used while other static objects are destroyed
// at exit.
AssetState& State() {
  static auto* s = new AssetState();
  return *s;
}

void RegisterBuiltins() {
  AssetState& s = State();
  if (s.builtinsRegistered) return;
  s.builtinsRegistered = true;
  s.loaders.emplace(typeid(TextAsset), [](const std::string& path, const std::string& address) -> std::shared_ptr<void> {
    auto asset = std::make_shared<TextAsset>();
    asset->address = address;
    if (!Assets::ReadFile(path, &asset->text)) return nullptr;
    return asset;
  });
  s.loaders.emplace(typeid(PrefabAsset), [](const std::string& path, const std::string& address) -> std::shared_ptr<void> {
    return PrefabAsset::LoadFile(path, address);
  });
  // Panels are opened and closed again and again: keep their parsed trees.
  s.resident.insert(typeid(PrefabAsset));
}

// Drops the entries of instances destroyed without ReleaseInstance (with Destroy, with
// their parent or with the scene), with the prefab reference each one held.
void ForgetDestroyedInstances() {
  AssetState& s = State();
  std::vector<std::string> released;
  std::erase_if(s.instances, [&](const auto& entry) {
    if (Object::IsAlive(entry.first, entry.second.generation)) return false;
    released.push_back(entry.second.address);
    return true;
  });
  for (const std::string& address : released) Assets::Release<PrefabAsset>(address);
}

}  // namespace

// Binary mode keeps line endings as they are in the file. An empty file succeeds with empty text;
// on failure `out` is left untouched.
bool Assets::ReadFile(const std::string& path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  *out = ss.str();
  return true;
}

std::string Assets::PathOf(std::string_view address) {
  if (address.empty() || address.front() == '/' || address.find('\\') != std::string_view::npos) return {};
  // Only plain relative paths: no "." or ".." segments that could leave the assets folder.
  std::size_t start = 0;
  // The bound is <= so that a trailing slash is caught: "UI/" has a last, empty segment starting
  // at 3, its length, and is refused. "UI//a" and "UI/../a" are refused too, while "UI/a.prefab"
  // becomes <root>/assets/UI/a.prefab.
  while (start <= address.size()) {
    const std::size_t slash = address.find('/', start);
    const std::string_view part = address.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return {};
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return Application::ContentRoot() + "/assets/" + std::string(address);
}

bool Assets::Exists(std::string_view address) {
  const std::string path = PathOf(address);
  if (path.empty()) return false;
  std::ifstream in(path);
  return static_cast<bool>(in);
}

void Assets::RegisterLoaderFor(std::type_index type, Loader loader) {
  // Built-in loaders go in first, so a loader registered here for one of their types replaces it
  // and is not lost later.
  RegisterBuiltins();
  State().loaders[type] = std::move(loader);
}

// A hit adds one reference and a fresh load starts at one, so each successful call needs one
// ReleaseAs. Failures are not remembered: the next call tries the file again. An empty address
// returns null without a log line.
std::shared_ptr<void> Assets::LoadAs(std::type_index type, std::string_view address) {
  RegisterBuiltins();
  if (address.empty()) return nullptr;
  AssetState& s = State();
  const CacheKey key{type, std::string(address)};
  auto cached = s.cache.find(key);
  if (cached != s.cache.end()) {
    if (std::shared_ptr<void> asset = cached->second.Get()) {
      ++cached->second.refs;
      return asset;
    }
    s.cache.erase(cached);  // nobody used it any more: read it again
  }
  auto loader = s.loaders.find(type);
  if (loader == s.loaders.end()) {
    Log::Error("Assets: no loader for the type asked of '" + key.address + "'");
    return nullptr;
  }
  const std::string path = PathOf(address);
  if (path.empty()) {
    Log::Error("Assets: '" + key.address + "' is not a valid address");
    return nullptr;
  }
  std::shared_ptr<void> asset = loader->second(path, key.address);
  if (!asset) {
    Log::Error("Assets: failed to load '" + key.address + "' (" + path + ")");
    return nullptr;
  }
  // For a KeepWhileUsed type the cache stores only a weak pointer, so the pointer returned below
  // is what keeps the asset alive.
  if (s.whileUsed.contains(type)) {
    s.cache[key] = {nullptr, asset, 1};
  } else {
    s.cache[key] = {asset, {}, 1};
  }
  return asset;
}

void Assets::ReleaseAs(std::type_index type, std::string_view address) {
  AssetState& s = State();
  auto it = s.cache.find(CacheKey{type, std::string(address)});
  if (it == s.cache.end()) return;
  if (it->second.refs > 0) --it->second.refs;
  // Resident types stay at a count of zero, ready for the next load. Other entries are erased, but
  // the asset itself lives on while a caller still holds it.
  if (it->second.refs == 0 && !s.resident.contains(type)) s.cache.erase(it);
}

int Assets::RefCountAs(std::type_index type, std::string_view address) {
  // Swept first, so references of instances already destroyed are not counted.
  ForgetDestroyedInstances();
  AssetState& s = State();
  auto it = s.cache.find(CacheKey{type, std::string(address)});
  return it == s.cache.end() ? 0 : it->second.refs;
}

bool Assets::IsCachedAs(std::type_index type, std::string_view address) {
  const auto& cache = State().cache;
  const auto it = cache.find(CacheKey{type, std::string(address)});
  return it != cache.end() && it->second.Get() != nullptr;
}

// Affects later loads only; an asset already cached keeps its strong pointer until its entry goes.
void Assets::KeepWhileUsedFor(std::type_index type) { State().whileUsed.insert(type); }

GameObject* Assets::Instantiate(std::string_view address, GameObject* parent) {
  // Sweeping first matters for the entry written below: a new object can reuse a dead one's slot,
  // and overwriting that entry would lose the reference it held.
  ForgetDestroyedInstances();
  std::shared_ptr<PrefabAsset> prefab = Load<PrefabAsset>(address);
  if (!prefab) return nullptr;
  GameObject* instance = Prefab::Instantiate(prefab, parent);
  if (instance == nullptr) {
    // Gives back the reference just taken, as there is no instance to hold it.
    Release<PrefabAsset>(address);
    return nullptr;
  }
  State().instances[instance->GetSlot()] = {instance->GetGeneration(), std::string(address)};
  return instance;
}

void Assets::ReleaseInstance(GameObject* instance) {
  if (instance == nullptr) return;
  auto& instances = State().instances;
  auto it = instances.find(instance->GetSlot());
  // Not tracked, or the slot's entry belongs to an earlier object: destroy it without touching a
  // count.
  if (it == instances.end() || it->second.generation != instance->GetGeneration()) {
    GameObject::Destroy(instance);
    return;
  }
  // Moved out before the erase, since Release needs the address after the entry is gone.
  const std::string address = std::move(it->second.address);
  instances.erase(it);
  GameObject::Destroy(instance);
  Release<PrefabAsset>(address);
}

std::size_t Assets::InstanceCount() {
  ForgetDestroyedInstances();
  return State().instances.size();
}

// Live instances are not destroyed; they only stop being tracked, so ReleaseInstance later just
// destroys them. Loaders and the type settings are kept.
void Assets::Clear() {
  State().cache.clear();
  State().instances.clear();
}

}  // namespace engine
