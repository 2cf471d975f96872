#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;

// Shared between a running routine and the handles that can stop it.
struct RoutineState {
  bool done = false;
  bool stopped = false;
};

// A C++20 coroutine run by the world's routine scheduler on behalf of a component:
//   Routine Blink() { co_await WaitSeconds{0.5f}; ... }
//   StartRoutine(Blink());
// It may co_await WaitSeconds, WaitRealSeconds, NextFrame, EndOfFrame, WaitUntil or
// another Routine (which then runs as its child and is awaited to the end).
class Routine {
public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  // What a suspended routine waits for.
  struct Wait {
    enum class Kind { None, NextFrame, EndOfFrame, GameTime, RealTime, Until, Child };
    Kind kind = Kind::None;
    double until = 0;
    std::int64_t frame = 0;
    std::function<bool()> predicate;
    std::shared_ptr<RoutineState> child;
  };

  struct promise_type {
    // Declared so that the promise is never an aggregate filled from the coroutine's
    // arguments (a g++ 12 trap).
    promise_type() {}
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    Wait wait;
    Component* owner = nullptr;
    std::shared_ptr<RoutineState> state;
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : m_Handle(other.m_Handle) { other.m_Handle = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Gives up ownership of the coroutine frame (the scheduler takes it).
  Handle Release() {
    Handle h = m_Handle;
    m_Handle = nullptr;
    return h;
  }
  bool IsValid() const { return static_cast<bool>(m_Handle); }

private:
  explicit Routine(Handle h) : m_Handle(h) {}
  Handle m_Handle;
};

// Stops or observes one started routine; holds no ownership.
class RoutineHandle {
public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> state) : m_State(std::move(state)) {}
  // Stops the routine (it will not resume again).
  void Stop() const;
  // Whether the routine was started and has neither finished nor been stopped.
  bool IsRunning() const;

private:
  std::weak_ptr<RoutineState> m_State;
};

// Waits `seconds` of scaled game time.
struct WaitSeconds {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Waits `seconds` of real time (unaffected by the time scale).
struct WaitRealSeconds {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes in the routine step of the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes at the end of the current frame (after LateUpdate, before deferred destroys).
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes in the first routine step in which `predicate` returns true (checked each frame).
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate && predicate(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Runs a child routine under the same owner and waits until it ends.
struct RoutineAwaiter {
  Routine child;
  bool await_ready() const noexcept { return !child.IsValid(); }
  bool await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
inline RoutineAwaiter operator co_await(Routine&& child) { return RoutineAwaiter{std::move(child)}; }

// Runs the routines of one world. Owned by World; Tick() runs in the routine step of a
// frame, TickEndOfFrame() after LateUpdate.
class RoutineScheduler {
public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Starts `routine` for `owner`, running it at once up to its first wait.
  RoutineHandle Start(Component* owner, Routine routine, std::shared_ptr<RoutineState> parent = nullptr);
  // Resumes every routine whose wait is over (all but end-of-frame waits).
  void Tick();
  // Resumes the routines waiting for the end of the frame.
  void TickEndOfFrame();
  // Stops every routine of `owner`.
  void StopOwner(const Component* owner);
  // Destroys every routine now.
  void Clear();
  // Number of routines not yet finished or stopped.
  std::size_t Count() const;
  // Start, returning the routine's state (null if it did not start).
  std::shared_ptr<RoutineState> StartWithState(Component* owner, Routine routine, std::shared_ptr<RoutineState> parent = nullptr);

private:
  struct Entry {
    Ref<Component> owner;
    const Component* ownerRaw = nullptr;
    Routine::Handle handle;
    std::shared_ptr<RoutineState> state;
    std::shared_ptr<RoutineState> parent;
  };
  void Step(bool endOfFrame);
  bool IsReady(const Routine::Wait& wait, bool endOfFrame) const;
  // Resumes one routine; returns whether it has finished.
  static bool Resume(Routine::Handle handle);

  std::vector<Entry> m_Entries;
};

}  // namespace engine
