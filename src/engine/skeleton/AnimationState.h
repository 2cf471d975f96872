#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/Skeleton.h"

namespace engine {

// One animation playing on a track. Shared with callers, who may keep it to compare with
// later completions; a replaced entry stays valid but no longer plays.
class TrackEntry {
public:
  using Listener = std::function<void(TrackEntry&)>;
  using EventListener = std::function<void(TrackEntry&, const std::string& eventName)>;

  const AnimationData& GetAnimation() const { return *m_Animation; }
  const std::string& GetAnimationName() const { return m_Animation->name; }
  int GetTrackIndex() const { return m_Track; }
  bool GetLoop() const { return m_Loop; }
  // Seconds played (grows past the duration for looping entries).
  float GetTrackTime() const { return m_TrackTime; }
  void SetTrackTime(float t) { m_TrackTime = t; }
  float GetTimeScale() const { return m_TimeScale; }
  void SetTimeScale(float s) { m_TimeScale = s; }
  // Whether a non-looping entry has reached its end.
  bool IsComplete() const { return !m_Loop && m_TrackTime >= m_Animation->duration; }
  // Whether this entry is still the one playing on its track.
  bool IsCurrent() const { return m_Current; }

  // Called each time the animation reaches its end (every loop for looping entries).
  Listener Complete;
  // Called for each named event the playhead passes.
  EventListener Event;
  // Called when the entry is replaced or its track cleared.
  Listener End;

private:
  friend class AnimationState;
  const AnimationData* m_Animation = nullptr;
  int m_Track = 0;
  bool m_Loop = false;
  float m_TrackTime = 0;
  float m_TimeScale = 1;
  bool m_Fresh = true;
  bool m_CompleteFired = false;
  bool m_Current = true;
};

// The animation tracks of one skeleton view: SetAnimation on a track replaces what plays
// there; Update advances time and fires events and completions; Apply poses a skeleton
// (higher tracks override the values lower tracks key).
class AnimationState {
public:
  explicit AnimationState(std::shared_ptr<const SkeletonData> data) : m_Data(std::move(data)) {}

  // Plays `name` on `track`, looping or once, from its start. Null (and a warning) when
  // the skeleton has no such animation.
  std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
  // The entry playing on `track`, or null.
  std::shared_ptr<TrackEntry> GetCurrent(int track) const;
  // Stops what plays on `track`.
  void ClearTrack(int track);
  // Stops every track.
  void ClearTracks();
  // Advances every track by `delta` seconds (times this state's and each entry's scale).
  void Update(float delta);
  // Poses `skeleton` from the setup pose and the current tracks.
  void Apply(Skeleton& skeleton) const;

  float GetTimeScale() const { return m_TimeScale; }
  void SetTimeScale(float s) { m_TimeScale = s; }

  // State-wide listeners, called after the entry's own.
  TrackEntry::Listener Complete;
  TrackEntry::EventListener Event;

private:
  void FireEvents(TrackEntry& entry, float from, float to, bool inclusiveFrom);
  void Replace(int track, std::shared_ptr<TrackEntry> next);

  std::shared_ptr<const SkeletonData> m_Data;
  std::vector<std::shared_ptr<TrackEntry>> m_Tracks;
  float m_TimeScale = 1;
};

}  // namespace engine
