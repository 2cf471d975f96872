/*
 * Runs coroutines as cooperative tasks tied to a component. An awaitable's await_suspend writes a
 * Wait into the promise, and Step later polls these records through IsReady and resumes the
 * routines whose wait is over. Entry, promise and, weakly, the handles share a RoutineState:
 * stopping only sets its flag, and the sweep at the end of Step destroys the frame. The scheduler
 * owns a frame from the Release in StartWithState on. Clear destroys frames at once, so it must be
 * called while no routine is running.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  std::string what = "unknown exception";
  try {
    // Rethrows the exception in flight so that the handlers can tell its type. As this function
    // then returns normally, the coroutine reaches its final suspend point, Resume reports it as
    // finished and a waiting parent goes on.
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  Log::Error(std::string("Routine of ") + (owner != nullptr ? std::string(owner->GetTypeName()) : "?") +
             " stopped by an exception: " + what);
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (m_Handle) m_Handle.destroy();
    m_Handle = other.m_Handle;
    other.m_Handle = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (m_Handle) m_Handle.destroy();
}

void RoutineHandle::Stop() const {
  if (auto s = m_State.lock()) s->stopped = true;
}

bool RoutineHandle::IsRunning() const {
  auto s = m_State.lock();
  return s && !s->done && !s->stopped;
}

// The deadline is fixed on suspending: at game time 10, half a second gives until = 10.5.
void WaitSeconds::await_suspend(Routine::Handle h) const { h.promise().wait = {Routine::Wait::Kind::GameTime, Time::GetTime() + seconds}; }

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
  h.promise().wait = {Routine::Wait::Kind::RealTime, Time::RealtimeSinceStartup() + seconds};
}

void NextFrame::await_suspend(Routine::Handle h) const {
  Routine::Wait w;
  w.kind = Routine::Wait::Kind::NextFrame;
  // IsReady wants a frame count above this one, which keeps the routine from resuming again within
  // the same frame.
  w.frame = Time::FrameCount();
  h.promise().wait = std::move(w);
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
  Routine::Wait w;
  w.kind = Routine::Wait::Kind::EndOfFrame;
  h.promise().wait = std::move(w);
}

void WaitUntil::await_suspend(Routine::Handle h) const {
  Routine::Wait w;
  w.kind = Routine::Wait::Kind::Until;
  w.predicate = predicate;
  h.promise().wait = std::move(w);
}

bool RoutineAwaiter::await_suspend(Routine::Handle h) {
  Component* owner = h.promise().owner;
  // Returning false resumes the awaiting routine at once, without a wait.
  if (owner == nullptr || owner->GetGameObject() == nullptr) return false;
  auto& scheduler = owner->GetGameObject()->GetWorld().GetRoutines();
  // The child runs up to its first wait inside Start; it may already have ended.
  Routine::Wait w;
  w.kind = Routine::Wait::Kind::Child;
  // Passing this routine's own state as the parent lets Step stop the child once the parent is
  // stopped.
  w.child = scheduler.StartWithState(owner, std::move(child), h.promise().state);
  if (!w.child || w.child->done || w.child->stopped) return false;
  h.promise().wait = std::move(w);
  return true;
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

bool RoutineScheduler::Resume(Routine::Handle handle) {
  // Cleared before resuming, because the next co_await writes its new wait during resume();
  // clearing afterwards would wipe it.
  handle.promise().wait = {};
  handle.resume();
  return handle.done();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine, std::shared_ptr<RoutineState> parent) {
  return RoutineHandle(StartWithState(owner, std::move(routine), std::move(parent)));
}

std::shared_ptr<RoutineState> RoutineScheduler::StartWithState(Component* owner, Routine routine, std::shared_ptr<RoutineState> parent) {
  if (!routine.IsValid()) return {};
  // On these early returns the parameter still owns the frame, and its destructor frees it.
  if (owner == nullptr || owner->GetGameObject() == nullptr || !owner->GetGameObject()->IsActiveInHierarchy()) {
    Log::Warning("StartRoutine: the owner is missing or inactive; the routine does not start");
    return {};
  }
  Routine::Handle handle = routine.Release();
  auto state = std::make_shared<RoutineState>();
  // Owner and state must be set before the first resume, since awaiting a child reads both from
  // the promise.
  handle.promise().owner = owner;
  handle.promise().state = state;
  // A routine that ends in its first run never enters m_Entries; the caller still gets a state
  // marked done.
  if (Resume(handle)) {
    state->done = true;
    handle.destroy();
    return state;
  }
  // The Ref tells whether the owner still exists, while the raw pointer is only compared in
  // StopOwner.
  m_Entries.push_back({Ref<Component>(owner), owner, handle, state, std::move(parent)});
  return state;
}

bool RoutineScheduler::IsReady(const Routine::Wait& wait, bool endOfFrame) const {
  using K = Routine::Wait::Kind;
  if (endOfFrame) return wait.kind == K::EndOfFrame;
  switch (wait.kind) {
    case K::None: return true;
    case K::NextFrame: return Time::FrameCount() > wait.frame;
    case K::EndOfFrame: return false;
    // The small tolerance lets a sum of frame steps that lands a rounding error below the deadline
    // count as reached.
    case K::GameTime: return Time::GetTime() >= wait.until - 1e-9;
    case K::RealTime: return Time::RealtimeSinceStartup() >= wait.until - 1e-9;
    case K::Until: return !wait.predicate || wait.predicate();
    case K::Child: return !wait.child || wait.child->done || wait.child->stopped;
  }
  return true;
}

void RoutineScheduler::Step(bool endOfFrame) {
  // Entries started during this step are appended and looked at in the same pass; their
  // waits are not over yet, so they do not run twice. A parent whose child ended in this
  // pass resumes in a further pass of the same frame.
  bool childEnded = false;
  // A child awaited in its parent's first run is stored ahead of the parent, so both can end in
  // one pass. One awaited later sits behind it and needs another pass. Chains longer than eight
  // passes go on in a later step.
  for (int pass = 0; pass < 8 && (pass == 0 || childEnded); ++pass) {
    childEnded = false;
    for (std::size_t i = 0; i < m_Entries.size(); ++i) {
      Entry& e = m_Entries[i];
      if (e.state->stopped || e.state->done) continue;
      // An inactive owner ends the routine for good; activating the owner again does not resume
      // it.
      if (!e.owner.IsUsable() || !e.owner->GetGameObject()->IsActiveInHierarchy() || (e.parent && e.parent->stopped)) {
        e.state->stopped = true;
        continue;
      }
      const Routine::Wait& wait = e.handle.promise().wait;
      if (pass > 0 && wait.kind != Routine::Wait::Kind::Child) continue;
      if (!IsReady(wait, endOfFrame && pass == 0)) continue;
      // Copied out because resuming may start routines, which can reallocate m_Entries and leave e
      // dangling.
      const Routine::Handle handle = e.handle;
      const auto state = e.state;
      const bool isChild = e.parent != nullptr;
      if (Resume(handle)) {
        state->done = true;
        childEnded = childEnded || isChild;
      }
    }
  }
  // Free finished and stopped frames after the pass, never while one of them runs.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < m_Entries.size(); ++i) {
    Entry& e = m_Entries[i];
    if (e.state->done || e.state->stopped) {
      e.state->stopped = e.state->stopped || !e.state->done;
      e.handle.destroy();
    } else {
      if (kept != i) m_Entries[kept] = std::move(e);
      ++kept;
    }
  }
  m_Entries.resize(kept);
}

void RoutineScheduler::Tick() { Step(false); }
void RoutineScheduler::TickEndOfFrame() { Step(true); }

void RoutineScheduler::StopOwner(const Component* owner) {
  for (Entry& e : m_Entries)
    if (e.ownerRaw == owner) e.state->stopped = true;
}

void RoutineScheduler::Clear() {
  std::vector<Entry> entries;
  // Swapped out first, so that destructors run by a dying frame find an empty list and not the one
  // being walked.
  entries.swap(m_Entries);
  for (Entry& e : entries) {
    e.state->stopped = true;
    e.handle.destroy();
  }
}

std::size_t RoutineScheduler::Count() const {
  std::size_t n = 0;
  for (const Entry& e : m_Entries)
    if (!e.state->done && !e.state->stopped) ++n;
  return n;
}

}  // namespace engine
