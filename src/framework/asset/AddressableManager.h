#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "framework/core/MonoSingleton.h"

namespace Framework {

// How a scene load treats the scenes already open.
enum class LoadSceneMode { Single = 0, Additive = 1 };

// The game's one facade over the asset loader. Loads block until the asset is ready, so
// callers get the asset (or nothing) in the same call. A scene is a prefab instantiated at
// the scene root; a Single load unloads the open scene first.
class AddressableManager : public MonoSingleton<AddressableManager> {
public:
  // Loads the asset of type T at `assetName`; null for an empty address or a failed load.
  // Each call adds a reference that is never released (assets stay loaded for the run).
  template <class T>
  std::shared_ptr<T> LoadResource(const std::string& assetName) {
    if (assetName.empty()) return nullptr;
    return engine::Assets::Load<T>(assetName);
  }
  // Instantiates the prefab at `assetName` under `parent` (null: the scene root) with its
  // local layout; the instance is tracked. Null on failure.
  engine::GameObject* Instantiate(const std::string& assetName, engine::GameObject* parent = nullptr);
  // Releases an instance made by Instantiate, destroying it; null does nothing.
  void ReleaseInstance(engine::GameObject* obj);
  // Releases one reference of a loaded asset of type T; nothing for an empty address.
  template <class T>
  void ReleaseAsset(const std::string& assetName) {
    if (!assetName.empty()) engine::Assets::Release<T>(assetName);
  }

  // Starts loading the scene prefab `sceneName`; calls `onComplete` when it is loaded.
  void AsyncLoadScene(const std::string& sceneName, LoadSceneMode mode, std::function<void()> onComplete);
  // The scene-loading routine behind AsyncLoadScene.
  engine::Routine LoadSceneAsync(std::string sceneAddress, LoadSceneMode mode, std::function<void()> onComplete);
  // Unloads the scene loaded last through AsyncLoadScene; nothing when there is none.
  void UnloadCurrentScene();

  // The scene object loaded last, or none.
  engine::GameObject* GetCurrentScene() const { return m_AsyncSceneHandle.Get(); }

private:
  engine::Ref<engine::GameObject> m_AsyncSceneHandle;
};

}  // namespace Framework
