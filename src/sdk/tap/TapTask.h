#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/MainThreadDispatcher.h"
#include "sdk/tap/TapError.h"

namespace sdk {

// The value of a platform task that yields nothing but its completion.
struct TapDone {};

template <class T>
class TapPromise;

// The result of one asynchronous platform operation, shared by the platform (which
// completes it through its TapPromise, on any thread) and the game. The game either polls
// it once per frame (IsCompleted, then Result or Error) or attaches continuations with
// Then, which always run on the main thread from the engine's dispatcher, never inside the
// call that completed the task. A task completes once; later completions are ignored.
template <class T>
class TapTask {
public:
  using Continuation = std::function<void(const TapTask<T>&)>;

  // An empty task that never completes (a default for fields).
  TapTask() : m_State(std::make_shared<State>()) {}

  // A task that has already succeeded with `value`.
  static TapTask FromResult(T value) {
    TapTask task;
    task.m_State->Complete(std::move(value), std::nullopt, task);
    return task;
  }
  // A task that has already failed with `error`.
  static TapTask FromError(TapError error) {
    TapTask task;
    task.m_State->Complete(std::nullopt, std::move(error), task);
    return task;
  }

  // Whether the task has succeeded or failed.
  bool IsCompleted() const {
    std::lock_guard lock(m_State->mutex);
    return m_State->completed;
  }
  // Whether the task has failed.
  bool IsFaulted() const {
    std::lock_guard lock(m_State->mutex);
    return m_State->error.has_value();
  }
  // The value once the task has succeeded, else nothing.
  std::optional<T> Result() const {
    std::lock_guard lock(m_State->mutex);
    return m_State->value;
  }
  // The fault once the task has failed, else nothing.
  std::optional<TapError> Error() const {
    std::lock_guard lock(m_State->mutex);
    return m_State->error;
  }
  // Runs `fn` on the main thread once the task has completed (posted at once when it has).
  void Then(Continuation fn) const {
    std::unique_lock lock(m_State->mutex);
    if (!m_State->completed) {
      m_State->continuations.push_back(std::move(fn));
      return;
    }
    lock.unlock();
    Post(*this, std::move(fn));
  }

private:
  friend class TapPromise<T>;

  struct State {
    std::mutex mutex;
    bool completed = false;
    std::optional<T> value;
    std::optional<TapError> error;
    std::vector<Continuation> continuations;

    bool Complete(std::optional<T> v, std::optional<TapError> e, const TapTask& self) {
      std::vector<Continuation> run;
      {
        std::lock_guard lock(mutex);
        if (completed) return false;
        completed = true;
        value = std::move(v);
        error = std::move(e);
        run.swap(continuations);
      }
      for (Continuation& fn : run) Post(self, std::move(fn));
      return true;
    }
  };

  static void Post(const TapTask& task, Continuation fn) {
    engine::MainThreadDispatcher::Post([task, fn = std::move(fn)] { fn(task); });
  }

  std::shared_ptr<State> m_State;
};

// The platform's side of a TapTask: completes it once, from any thread.
template <class T>
class TapPromise {
public:
  // The task this promise completes.
  const TapTask<T>& GetTask() const { return m_Task; }
  // Completes the task with `value`; false when it had completed already.
  bool Resolve(T value) const { return m_Task.m_State->Complete(std::move(value), std::nullopt, m_Task); }
  // Fails the task with `error`; false when it had completed already.
  bool Fail(TapError error) const { return m_Task.m_State->Complete(std::nullopt, std::move(error), m_Task); }

private:
  TapTask<T> m_Task;
};

}  // namespace sdk
