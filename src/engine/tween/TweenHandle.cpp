/*
 * Applies settings and controls to a tween by looking up its record in TweenManager with m_Id on
 * each call, so a handle keeps no pointer that could go stale. Where the lookup here finds
 * nothing, setters do nothing and queries return false or 0. Simple settings are written straight
 * into the record, while From, Restart, Complete, Kill and Goto are handed to the manager.
 */
#include "engine/tween/TweenHandle.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenRecord.h"

namespace engine {
namespace {

// Timing settings of a nested tween are fixed by its place on the sequence's timeline.
bool TimingLocked(const TweenRecord& t, const char* setting) {
  // A true result means the setting was refused and logged, so the caller just leaves.
  if (!t.nested) return false;
  Log::Warning(std::string("Tween: ") + setting + " of a tween inside a sequence is fixed when it is added; set it before");
  return true;
}

}  // namespace

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (TweenRecord* t = TweenManager::Get().Find(m_Id)) t->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  TweenRecord* t = TweenManager::Get().Find(m_Id);
  // The null test comes first because TimingLocked takes the record by reference.
  if (t == nullptr || TimingLocked(*t, "SetDelay")) return *this;
  // GetElapsed subtracts the delay from position, so a change mid-run would shift the elapsed
  // time: at position 1.0, raising the delay from 0 to 0.4 would drop it to 0.6.
  if (t->started) {
    Log::Warning("Tween: SetDelay after the tween has started does nothing");
    return *this;
  }
  t->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  TweenRecord* t = TweenManager::Get().Find(m_Id);
  if (t == nullptr || TimingLocked(*t, "SetLoops")) return *this;
  // The record holds either -1 or a positive count: -5 gives -1, 0 gives 1 and 3 stays 3.
  t->loops = loops < 0 ? -1 : std::max(1, loops);
  t->loopType = type;
  return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool unscaledTime) {
  if (TweenRecord* t = TweenManager::Get().Find(m_Id)) t->unscaled = unscaledTime;
  return *this;
}

TweenHandle& TweenHandle::SetLink(Object* object) {
  if (TweenRecord* t = TweenManager::Get().Find(m_Id)) {
    t->link = Ref<Object>(object);
    // Passing null removes the link.
    t->hasLink = object != nullptr;
  }
  return *this;
}

TweenHandle& TweenHandle::SetId(int id) {
  if (TweenRecord* t = TweenManager::Get().Find(m_Id)) {
    t->id = id;
    // A separate flag is needed because 0 and negative numbers are valid tags too, so no int is
    // left to mean untagged.
    t->hasId = true;
  }
  return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
  if (TweenRecord* t = TweenManager::Get().Find(m_Id)) {
    if (t->started)
      Log::Warning("Tween: SetRelative after the tween has started does nothing");
    else
      t->relative = relative;
  }
  return *this;
}

TweenHandle& TweenHandle::SetAutoKill(bool autoKill) {
  if (TweenRecord* t = TweenManager::Get().Find(m_Id)) t->autoKill = autoKill;
  return *this;
}

TweenHandle& TweenHandle::From() {
  TweenManager::Get().FromTween(m_Id);
  return *this;
}

// The slot holds one function, so a second call replaces the first. The same goes for OnUpdate,
// OnComplete and OnKill.
TweenHandle& TweenHandle::OnStart(std::function<void()> fn) {
  if (TweenRecord* t = TweenManager::Get().Find(m_Id)) t->onStart = std::move(fn);
  return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) {
  if (TweenRecord* t = TweenManager::Get().Find(m_Id)) t->onUpdate = std::move(fn);
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
  if (TweenRecord* t = TweenManager::Get().Find(m_Id)) t->onComplete = std::move(fn);
  return *this;
}

TweenHandle& TweenHandle::OnKill(std::function<void()> fn) {
  if (TweenRecord* t = TweenManager::Get().Find(m_Id)) t->onKill = std::move(fn);
  return *this;
}

void TweenHandle::Pause() const {
  TweenRecord* t = TweenManager::Get().Find(m_Id);
  if (t == nullptr) return;
  if (t->nested)
    Log::Warning("Tween: a tween inside a sequence pauses with its sequence");
  else
    t->paused = true;
}

void TweenHandle::Play() const {
  TweenRecord* t = TweenManager::Get().Find(m_Id);
  // Nested tweens are skipped as in Pause, but without a warning.
  if (t != nullptr && !t->nested) t->paused = false;
}

void TweenHandle::Restart() const { TweenManager::Get().RestartTween(m_Id); }
void TweenHandle::Complete() const { TweenManager::Get().CompleteTween(m_Id); }
void TweenHandle::Kill(bool complete) const { TweenManager::Get().KillTween(m_Id, complete); }
void TweenHandle::Goto(float seconds, bool andPlay) const { TweenManager::Get().GotoTween(m_Id, seconds, andPlay); }

bool TweenHandle::IsActive() const { return TweenManager::Get().Find(m_Id) != nullptr; }

bool TweenHandle::IsPlaying() const {
  const TweenRecord* t = TweenManager::Get().Find(m_Id);
  // A tween still waiting out its delay counts as playing, since only these two flags are tested.
  return t != nullptr && !t->paused && !t->completed;
}

bool TweenHandle::IsComplete() const {
  const TweenRecord* t = TweenManager::Get().Find(m_Id);
  // Needs the record to exist still, so a tween killed on completion reports false.
  return t != nullptr && t->completed;
}

float TweenHandle::GetElapsed() const {
  const TweenRecord* t = TweenManager::Get().Find(m_Id);
  // position includes the delay: with a delay of 0.5, position 0.3 gives 0 and position 1.25 gives
  // 0.75.
  return t == nullptr ? 0.0f : static_cast<float>(std::max(0.0, t->position - t->delay));
}

float TweenHandle::GetDuration() const {
  const TweenRecord* t = TweenManager::Get().Find(m_Id);
  // SetDelay and SetLoops leave duration alone, so neither the delay nor the repeats are counted.
  return t == nullptr ? 0.0f : t->duration;
}

}  // namespace engine
