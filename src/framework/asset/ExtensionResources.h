#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Routine.h"

namespace Framework {

// One asynchronous load from the built-in resource folder ("Resources/" under the assets):
// not done until the end of the frame it was started in, then done with the asset as T, or
// with none when there is no such asset or it is of another type. Shared by its starter and
// its awaiters; main thread only.
template <class T>
class ResourcesRequest {
public:
  // Whether the load has finished.
  bool IsDone() const { return m_IsDone; }
  // The loaded asset; none before the load finished or when it failed.
  const std::shared_ptr<T>& GetAsset() const { return m_Asset; }
  // Runs `action` when the load finishes (at once when it has).
  void AddCompleted(std::function<void()> action) {
    if (m_IsDone) {
      if (action) action();
      return;
    }
    m_Completed.push_back(std::move(action));
  }
  // Ends the load with `asset` and runs the waiting actions in the order they were added.
  void Finish(std::shared_ptr<T> asset) {
    if (m_IsDone) return;
    m_Asset = std::move(asset);
    m_IsDone = true;
    std::vector<std::function<void()>> actions = std::move(m_Completed);
    for (auto& action : actions)
      if (action) action();
  }

private:
  bool m_IsDone = false;
  std::shared_ptr<T> m_Asset;
  std::vector<std::function<void()>> m_Completed;
};

// Makes a ResourcesRequest awaitable: IsCompleted is the request's done flag, OnCompleted
// stores a continuation that the request's completion runs (Accomplish), GetResult gives
// nothing. Inside a routine, `co_await ExtensionResources::GetAwaiter(request)` resumes on the
// first frame after the load finished.
template <class T>
class ResourcesRequestAwaiter {
public:
  explicit ResourcesRequestAwaiter(std::shared_ptr<ResourcesRequest<T>> request) : m_Request(std::move(request)) {
    if (m_Request) {
      std::weak_ptr<std::function<void()>> continuation = m_Continuation;
      m_Request->AddCompleted([continuation] {
        if (auto stored = continuation.lock(); stored && *stored) (*stored)();
      });
    }
  }
  // Whether the request has finished (an absent request counts as finished).
  bool IsCompleted() const { return !m_Request || m_Request->IsDone(); }
  // Stores `continuation`, run once by Accomplish (at once when the request has finished).
  void OnCompleted(std::function<void()> continuation) {
    *m_Continuation = std::move(continuation);
    if (IsCompleted()) Accomplish();
  }
  // Runs the stored continuation once; the request's completion calls it.
  void Accomplish() {
    std::function<void()> run = std::move(*m_Continuation);
    *m_Continuation = nullptr;
    if (run) run();
  }
  // The awaited result: nothing (the asset is on the request).
  void GetResult() const {}

  bool await_ready() const { return IsCompleted(); }
  void await_suspend(engine::Routine::Handle h) const {
    engine::WaitUntil{[request = m_Request] { return !request || request->IsDone(); }}.await_suspend(h);
  }
  void await_resume() const { GetResult(); }

private:
  std::shared_ptr<ResourcesRequest<T>> m_Request;
  std::shared_ptr<std::function<void()>> m_Continuation = std::make_shared<std::function<void()>>();
};

// Asynchronous loads from the built-in resource folder. Nothing in the game calls them: the
// data tables read that folder synchronously.
class ExtensionResources {
public:
  // The folder under the assets that holds the built-in resources.
  static constexpr const char* ResourcesFolder = "Resources/";

  // Starts loading the asset at `path` (relative to the resource folder) as T; the request
  // finishes at the end of the current frame.
  template <class T>
  static std::shared_ptr<ResourcesRequest<T>> LoadResourcesAsync(const std::string& path) {
    auto request = std::make_shared<ResourcesRequest<T>>();
    engine::MainThreadDispatcher::Post([request, empty = path.empty(), address = std::string(ResourcesFolder) + path] {
      request->Finish(empty ? nullptr : engine::Assets::Load<T>(address));
    });
    return request;
  }
  // An awaiter for `request`.
  template <class T>
  static ResourcesRequestAwaiter<T> GetAwaiter(std::shared_ptr<ResourcesRequest<T>> request) {
    return ResourcesRequestAwaiter<T>(std::move(request));
  }
};

}  // namespace Framework
