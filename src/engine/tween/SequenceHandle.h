#pragma once

#include <functional>
#include <utility>

#include "engine/tween/TweenHandle.h"

namespace engine {

// A handle to a sequence: a timeline of nested tweens and callbacks played as one tween.
// Tweens added to a sequence belong to it from then on (their own handles can no longer
// pause or kill them) and start when the sequence's time reaches them, reading their start
// values at that moment. Items can be added until the sequence starts (after its delay).
//   Tween::Sequence()
//       .Append(Tween::ScaleTo(bg, 1, 0.2f))
//       .Append(Tween::AnchorPosYTo(bg, 533, 0.8f))
//       .Append(Tween::FadeTo(group, 0, 0.3f))
//       .OnComplete(done);
class SequenceHandle : public TweenHandle {
public:
  // An inert handle that names no sequence.
  SequenceHandle() = default;

  // Adds `tween` at the end of the timeline.
  SequenceHandle& Append(const TweenHandle& tween);
  // Adds `tween` starting together with the item added last by Append, Join, Insert or Prepend.
  SequenceHandle& Join(const TweenHandle& tween);
  // Adds `tween` starting at `at` seconds into the timeline (the timeline grows if needed).
  SequenceHandle& Insert(float at, const TweenHandle& tween);
  // Adds `tween` at the start, moving everything already there later by its length.
  SequenceHandle& Prepend(const TweenHandle& tween);
  // Runs `fn` when the timeline reaches its current end.
  SequenceHandle& AppendCallback(std::function<void()> fn);
  // Runs `fn` when the timeline reaches `at` seconds.
  SequenceHandle& InsertCallback(float at, std::function<void()> fn);
  // Adds `seconds` of nothing at the end.
  SequenceHandle& AppendInterval(float seconds);
  // Adds `seconds` of nothing at the start, moving everything later.
  SequenceHandle& PrependInterval(float seconds);

  // The TweenHandle settings, returning the sequence so that chains can go on adding items.
  SequenceHandle& SetEase(Ease ease) {
    TweenHandle::SetEase(ease);
    return *this;
  }
  SequenceHandle& SetDelay(float seconds) {
    TweenHandle::SetDelay(seconds);
    return *this;
  }
  SequenceHandle& SetLoops(int loops, LoopType type = LoopType::Restart) {
    TweenHandle::SetLoops(loops, type);
    return *this;
  }
  SequenceHandle& SetUpdate(bool unscaledTime) {
    TweenHandle::SetUpdate(unscaledTime);
    return *this;
  }
  SequenceHandle& SetLink(Object* object) {
    TweenHandle::SetLink(object);
    return *this;
  }
  SequenceHandle& SetId(int id) {
    TweenHandle::SetId(id);
    return *this;
  }
  SequenceHandle& SetAutoKill(bool autoKill) {
    TweenHandle::SetAutoKill(autoKill);
    return *this;
  }
  SequenceHandle& OnStart(std::function<void()> fn) {
    TweenHandle::OnStart(std::move(fn));
    return *this;
  }
  SequenceHandle& OnUpdate(std::function<void()> fn) {
    TweenHandle::OnUpdate(std::move(fn));
    return *this;
  }
  SequenceHandle& OnComplete(std::function<void()> fn) {
    TweenHandle::OnComplete(std::move(fn));
    return *this;
  }
  SequenceHandle& OnKill(std::function<void()> fn) {
    TweenHandle::OnKill(std::move(fn));
    return *this;
  }

private:
  explicit SequenceHandle(TweenId id) : TweenHandle(id) {}
  friend class Tween;
};

}  // namespace engine
