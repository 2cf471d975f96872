/*
 * Forwards each step of building a timeline to the TweenManager, with m_Id naming the sequence.
 * The calls return *this, so chained items reach the manager in the order written. That order
 * matters, because Append, Join and Prepend place an item relative to those already added.
 */
#include "engine/tween/SequenceHandle.h"

#include "engine/tween/TweenManager.h"

namespace engine {

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
  // The time argument is 0 here because the item kind decides the place; Insert is the kind that
  // passes a real time.
  TweenManager::Get().AddItem(m_Id, TweenManager::ItemKind::Append, 0, tween.GetTweenId());
  return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
  TweenManager::Get().AddItem(m_Id, TweenManager::ItemKind::Join, 0, tween.GetTweenId());
  return *this;
}

SequenceHandle& SequenceHandle::Insert(float at, const TweenHandle& tween) {
  TweenManager::Get().AddItem(m_Id, TweenManager::ItemKind::Insert, at, tween.GetTweenId());
  return *this;
}

SequenceHandle& SequenceHandle::Prepend(const TweenHandle& tween) {
  TweenManager::Get().AddItem(m_Id, TweenManager::ItemKind::Prepend, 0, tween.GetTweenId());
  return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> fn) {
  TweenManager::Get().AddCallback(m_Id, 0, true, std::move(fn));
  return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float at, std::function<void()> fn) {
  TweenManager::Get().AddCallback(m_Id, at, false, std::move(fn));
  return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
  TweenManager::Get().AddInterval(m_Id, seconds, false);
  return *this;
}

SequenceHandle& SequenceHandle::PrependInterval(float seconds) {
  TweenManager::Get().AddInterval(m_Id, seconds, true);
  return *this;
}

}  // namespace engine
