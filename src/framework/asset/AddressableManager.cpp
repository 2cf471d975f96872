/*
 * Hands instantiation and release to engine::Assets and runs scene loads as routines. A load
 * started by AsyncLoadScene leaves its scene in m_AsyncSceneHandle, and UnloadCurrentScene takes
 * it from there. One scene is remembered at a time, so a later load overwrites the handle.
 */
#include "framework/asset/AddressableManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Framework {

engine::GameObject* AddressableManager::Instantiate(const std::string& assetName, engine::GameObject* parent) {
  return engine::Assets::Instantiate(assetName, parent);
}

void AddressableManager::ReleaseInstance(engine::GameObject* obj) {
  if (obj != nullptr) engine::Assets::ReleaseInstance(obj);
}

void AddressableManager::AsyncLoadScene(const std::string& sceneName, LoadSceneMode mode, std::function<void()> onComplete) {
  StartRoutine(LoadSceneAsync(sceneName, mode, std::move(onComplete)));
}

// The address and callback are taken by value because the coroutine outlives the caller's strings
// across the wait. A failed load leaves the handle unassigned and does not call `onComplete`.
engine::Routine AddressableManager::LoadSceneAsync(std::string sceneAddress, LoadSceneMode mode, std::function<void()> onComplete) {
  // The load itself is synchronous; the routine hands the result over on the next frame,
  // as an asynchronous loader would.
  co_await engine::NextFrame{};
  if (mode == LoadSceneMode::Single) engine::World::Get().UnloadScene();
  engine::GameObject* scene = engine::Assets::Instantiate(sceneAddress, nullptr);
  if (scene == nullptr) {
    engine::Log::Error("❌ 场景加载失败：" + sceneAddress);
    co_return;
  }
  engine::Log::Info("✅ 场景加载成功：" + sceneAddress);
  m_AsyncSceneHandle = scene;
  if (onComplete) onComplete();
}

void AddressableManager::UnloadCurrentScene() {
  engine::GameObject* scene = m_AsyncSceneHandle.Get();
  // Cleared before the release, so a second call finds no scene and returns.
  m_AsyncSceneHandle.Reset();
  if (scene == nullptr) return;
  engine::Assets::ReleaseInstance(scene);
  engine::World::Get().RunAtEndOfFrame([] { engine::Log::Info("场景卸载完成"); });
}

}  // namespace Framework
