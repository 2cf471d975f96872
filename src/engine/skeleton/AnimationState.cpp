/*
 * Plays animations on numbered tracks and turns them into a pose. SetAnimation puts a new entry on
 * a track, Update moves each entry's time forward and calls listeners for what the step passed,
 * and Apply samples the timelines at those times without calling any listener. Listeners may start
 * or clear animations from inside Update, so it holds its own reference to the entry and tests
 * m_Current before going on with it.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Smooth eases at both ends: 0.25 gives about 0.156 and 0.5 gives 0.5. Stepped gives 0, which
// holds the earlier key's value until the next key is reached.
float Shape(CurveType curve, float t) {
  switch (curve) {
    case CurveType::Linear: return t;
    case CurveType::Stepped: return 0;
    case CurveType::Smooth: return t * t * (3 - 2 * t);
  }
  return t;
}

// The index of the last key at or before `time` (keys sorted by time), or -1.
template <class Key>
int KeyBefore(const std::vector<Key>& keys, float time) {
  // Finds the first key later than `time`, so a key exactly at `time` counts as before it: keys at
  // 0, 1, 2 and time 1 give index 1.
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  return static_cast<int>(it - keys.begin()) - 1;
}

// Needs at least one key, which callers check. Times outside the keys hold the first or last
// value. Linear keys of 10 at 1 s and 20 at 3 s give t = 0.25 at 1.5 s, so 12.5.
template <class Key, class Lerp>
auto Sample(const std::vector<Key>& keys, float time, Lerp&& lerp) -> decltype(keys[0].value) {
  const int i = KeyBefore(keys, time);
  if (i < 0) return keys.front().value;
  if (static_cast<std::size_t>(i) + 1 >= keys.size()) return keys.back().value;
  const Key& a = keys[static_cast<std::size_t>(i)];
  const Key& b = keys[static_cast<std::size_t>(i) + 1];
  const float span = b.time - a.time;
  const float t = span > 0 ? Shape(a.curve, (time - a.time) / span) : 1;
  return lerp(a.value, b.value, t);
}

}  // namespace

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
  const AnimationData* anim = m_Data->FindAnimation(name);
  if (anim == nullptr || track < 0) {
    Log::Warning("Skeleton " + m_Data->address + ": no animation '" + name + "'");
    return nullptr;
  }
  auto entry = std::make_shared<TrackEntry>();
  entry->m_Animation = anim;
  entry->m_Track = track;
  entry->m_Loop = loop;
  Replace(track, entry);
  return entry;
}

void AnimationState::Replace(int track, std::shared_ptr<TrackEntry> next) {
  if (static_cast<std::size_t>(track) >= m_Tracks.size()) m_Tracks.resize(static_cast<std::size_t>(track) + 1);
  std::shared_ptr<TrackEntry> old = std::move(m_Tracks[static_cast<std::size_t>(track)]);
  // The new entry is in place before End runs, so a listener calling GetCurrent sees it. `old`
  // keeps the outgoing entry alive through the callback.
  m_Tracks[static_cast<std::size_t>(track)] = std::move(next);
  if (old) {
    old->m_Current = false;
    if (old->End) old->End(*old);
  }
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
  if (track < 0 || static_cast<std::size_t>(track) >= m_Tracks.size()) return nullptr;
  return m_Tracks[static_cast<std::size_t>(track)];
}

void AnimationState::ClearTrack(int track) {
  if (track >= 0 && static_cast<std::size_t>(track) < m_Tracks.size()) Replace(track, nullptr);
}

void AnimationState::ClearTracks() {
  for (std::size_t i = 0; i < m_Tracks.size(); ++i) Replace(static_cast<int>(i), nullptr);
}

// The start is left out unless `inclusiveFrom`, so steps from 0 to 0.5 and from 0.5 to 0.7 fire an
// event at 0.5 once.
void AnimationState::FireEvents(TrackEntry& entry, float from, float to, bool inclusiveFrom) {
  for (const EventKey& e : entry.m_Animation->events) {
    const bool after = inclusiveFrom ? e.time >= from : e.time > from;
    if (!after || e.time > to) continue;
    if (!entry.m_Current) return;  // a listener replaced this entry
    if (entry.Event) entry.Event(entry, e.name);
    if (Event) Event(entry, e.name);
  }
}

void AnimationState::Update(float delta) {
  for (std::size_t t = 0; t < m_Tracks.size(); ++t) {
    std::shared_ptr<TrackEntry> entry = m_Tracks[t];
    if (!entry) continue;
    const float step = delta * m_TimeScale * entry->m_TimeScale;
    const float duration = entry->m_Animation->duration;
    const float before = entry->m_TrackTime;
    const bool fresh = entry->m_Fresh;
    entry->m_Fresh = false;
    // An entry's first Update goes through even with a zero step, so that its events at time 0
    // fire.
    if (step <= 0 && !fresh) continue;
    entry->m_TrackTime = before + std::max(step, 0.0f);
    const float after = entry->m_TrackTime;
    if (duration <= 0) {
      FireEvents(*entry, 0, 0, true);
      if (!entry->m_Loop && entry->m_CompleteFired) continue;
      entry->m_CompleteFired = true;
      if (entry->m_Current && entry->Complete) entry->Complete(*entry);
      if (entry->m_Current && Complete) Complete(*entry);
      continue;
    }
    if (!entry->m_Loop) {
      // Time runs on past the end, but events stop at the duration.
      FireEvents(*entry, before, std::min(after, duration), fresh);
      if (after >= duration && !entry->m_CompleteFired && entry->m_Current) {
        entry->m_CompleteFired = true;
        if (entry->Complete) entry->Complete(*entry);
        if (entry->m_Current && Complete) Complete(*entry);
      }
      continue;
    }
    // Looping: walk each cycle the step crosses, firing its events and one completion per end.
    float cycleStart = std::floor(before / duration) * duration;
    float from = before - cycleStart;
    bool inclusive = fresh;
    // With duration 2, before 3.5 and after 4.5, the first pass fires events after 1.5 up to 2 and
    // completes; the second starts a cycle at 4 and fires from 0 to 0.5. The guard bounds the work
    // when a step spans very many cycles.
    for (int guard = 0; guard < 1000 && entry->m_Current; ++guard) {
      const float local = after - cycleStart;
      if (local < duration) {
        FireEvents(*entry, from, local, inclusive);
        break;
      }
      FireEvents(*entry, from, duration, inclusive);
      if (!entry->m_Current) break;
      if (entry->Complete) entry->Complete(*entry);
      if (entry->m_Current && Complete) Complete(*entry);
      cycleStart += duration;
      from = 0;
      // The new cycle has not fired its events at time 0 yet, so its start is included.
      inclusive = true;
    }
  }
}

void AnimationState::Apply(Skeleton& skeleton) const {
  // Bones start afresh each time, while slots keep their last colour and attachment unless a
  // timeline keys them.
  skeleton.SetBonesToSetupPose();
  auto& bones = skeleton.Bones();
  auto& slots = skeleton.Slots();
  const SkeletonData& data = skeleton.GetData();
  for (const auto& entry : m_Tracks) {
    if (!entry) continue;
    const AnimationData& anim = *entry->m_Animation;
    float time = entry->m_TrackTime;
    if (anim.duration > 0)
      time = entry->m_Loop ? std::fmod(time, anim.duration) : std::min(time, anim.duration);
    else
      time = 0;
    for (const BoneTimeline& tl : anim.bones) {
      Skeleton::BonePose& pose = bones[static_cast<std::size_t>(tl.bone)];
      // Keys are offsets from the setup pose, not from what a lower track left: a setup rotation
      // of 30 with a key of 15 gives 45, whatever other tracks did.
      const BoneData& setup = data.bones[static_cast<std::size_t>(tl.bone)];
      if (!tl.translate.empty())
        pose.position = setup.position + Sample(tl.translate, time, [](Vec2 a, Vec2 b, float t) { return Vec2::Lerp(a, b, t); });
      if (!tl.rotate.empty())
        pose.rotation = setup.rotation + Sample(tl.rotate, time, [](float a, float b, float t) { return Lerp(a, b, t); });
      if (!tl.scale.empty())
        pose.scale = setup.scale.Scale(Sample(tl.scale, time, [](Vec2 a, Vec2 b, float t) { return Vec2::Lerp(a, b, t); }));
    }
    for (const SlotTimeline& tl : anim.slots) {
      if (!tl.color.empty())
        slots[static_cast<std::size_t>(tl.slot)].color =
            Sample(tl.color, time, [](Color a, Color b, float t) { return Color::Lerp(a, b, t); });
      if (!tl.attachment.empty()) {
        // Names cannot be blended, so the latest key holds; before the first key the index is -1
        // and the first key is used.
        const int i = KeyBefore(tl.attachment, time);
        skeleton.SetAttachment(tl.slot, tl.attachment[static_cast<std::size_t>(std::max(i, 0))].name);
      }
    }
  }
  // Comes last, since world transforms depend on the final local poses of all tracks.
  skeleton.UpdateWorldTransform();
}

}  // namespace engine
