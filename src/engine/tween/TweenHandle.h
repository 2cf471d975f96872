#pragma once

#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"

namespace engine {

class Object;

// A copyable, non-owning handle to one running tween or sequence. The tween belongs to the
// TweenManager; once it has finished or been killed the handle is inert (every call does
// nothing, queries read false or 0), even if its pool slot is reused. The setters return
// the handle so that settings chain after the factory call:
//   Tween::AnchorPosYTo(go, 120, 0.3f).SetEase(Ease::OutBack).OnComplete([] { ... });
// Timing settings (delay, loops) take effect when the tween next advances; set them before
// the tween is added to a sequence, which fixes its place on the timeline.
class TweenHandle {
public:
  // An inert handle that names no tween.
  TweenHandle() = default;

  // Sets the easing curve (OutQuad by default; Linear for sequences).
  TweenHandle& SetEase(Ease ease);
  // Waits `seconds` before starting; the start values are read when the wait ends.
  TweenHandle& SetDelay(float seconds);
  // Plays `loops` times (-1 = until killed) in the given manner; 1 by default.
  TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Runs on unscaled (real) time when `unscaledTime` is true, so a time scale of 0 does not stop it.
  TweenHandle& SetUpdate(bool unscaledTime);
  // Ties the tween to `object` too: it dies, with no callbacks, once `object` is destroyed.
  // Tweeners are already tied to the object or component they animate.
  TweenHandle& SetLink(Object* object);
  // Tags the tween with `id` for TweenManager::KillTweensById.
  TweenHandle& SetId(int id);
  // Makes the target value an offset from the start value (read when the tween starts).
  TweenHandle& SetRelative(bool relative = true);
  // With false the tween stays alive, complete, after its end (for Restart or Goto); true by default.
  TweenHandle& SetAutoKill(bool autoKill);
  // Plays from the given value to the current one instead: the object jumps to the given
  // value at once. Value tweeners only.
  TweenHandle& From();

  // Runs `fn` once, when the delay has passed and the start values have been read.
  TweenHandle& OnStart(std::function<void()> fn);
  // Runs `fn` after every step that changed the tween's values.
  TweenHandle& OnUpdate(std::function<void()> fn);
  // Runs `fn` when the tween reaches its end (by playing or by Complete / Kill(true)).
  TweenHandle& OnComplete(std::function<void()> fn);
  // Runs `fn` when the tween dies by being killed or finishing; not when its target is destroyed.
  TweenHandle& OnKill(std::function<void()> fn);

  // Stops advancing the tween until Play.
  void Pause() const;
  // Resumes a paused tween.
  void Play() const;
  // Goes back to the start values and plays again from the beginning, delay included.
  void Restart() const;
  // Jumps to the end: values land on their targets, due callbacks and OnComplete run once;
  // the tween then dies unless auto-kill is off. An endless tween ends its current loop.
  void Complete() const;
  // Kills the tween now; with `complete` it first jumps to its end as Complete does.
  void Kill(bool complete = false) const;
  // Moves to `seconds` after the delay without running callbacks (reaching the end
  // completes the tween); the tween then stays paused unless `andPlay`.
  void Goto(float seconds, bool andPlay = false) const;

  // Whether the tween still exists (not finished, not killed).
  bool IsActive() const;
  // Whether the tween exists, is not paused and has not completed.
  bool IsPlaying() const;
  // Whether the tween has reached its end (only visible with auto-kill off).
  bool IsComplete() const;
  // Seconds played since the delay ended, all loops counted.
  float GetElapsed() const;
  // Seconds of one loop (a sequence: its timeline's length); 0 for an inert handle.
  float GetDuration() const;
  // The id of the tween in the pool.
  TweenId GetTweenId() const { return m_Id; }

protected:
  explicit TweenHandle(TweenId id) : m_Id(id) {}
  TweenId m_Id;

  friend class Tween;
  friend class TweenManager;
};

}  // namespace engine
