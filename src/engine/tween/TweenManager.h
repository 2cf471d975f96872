#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/TweenId.h"

namespace engine {

class Object;
struct TweenRecord;

// Runs every tween: a frame system registered on World::Get() the first time it is used,
// so tweens advance once per frame after routines, on scaled game time (or real time for
// tweens set to unscaled update). Tweens live in a pooled set of fixed-size chunks; a
// warmed-up pool allocates nothing per frame. Killing any tween (itself included) from a
// callback is safe: a killed tween's slot is reused only once no callback is running.
// Main thread only; lives for the whole process.
class TweenManager final : public FrameSystem {
public:
  // The process-wide manager, created and registered on first use.
  static TweenManager& Get();

  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Advances every playing tween by `dt` (or `unscaledDt` for unscaled ones); the world calls it.
  void Tick(float dt, float unscaledDt) override;
  void OnWorldReset() override { Clear(); }

  // Kills the tweens that animate `object` (a game object, or a component such as a
  // CanvasGroup or Graphic) or are linked to it; tweens nested in sequences are left to
  // their sequence. With `complete` each first jumps to its end. Returns how many died.
  int KillTweensOf(const Object* object, bool complete = false);
  // Kills the tweens tagged with `id` (TweenHandle::SetId). Returns how many died.
  int KillTweensById(int id, bool complete = false);
  // Kills every tween; with `complete` each first jumps to its end.
  int KillAll(bool complete = false);
  // Drops every tween at once without running any callback (tests and world resets).
  void Clear();
  // Whether a running tween animates or is linked to `object`.
  bool IsTweening(const Object* object) const;
  // The number of live top-level tweens and sequences (nested tweens not counted).
  std::size_t ActiveCount() const;

private:
  friend class Tween;
  friend class TweenHandle;
  friend class SequenceHandle;

  // Keeps slot reuse back while any operation or callback is under way.
  class BusyScope {
  public:
    explicit BusyScope(TweenManager& m) : m_Manager(m) { ++m_Manager.m_Busy; }
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    TweenManager& m_Manager;
  };

  enum class ItemKind : std::uint8_t { Append, Join, Insert, Prepend };

  TweenManager();

  // Pool access.
  TweenRecord& Create(TweenId* id);
  TweenRecord* Find(TweenId id);
  const TweenRecord* Find(TweenId id) const;
  TweenRecord& At(std::uint32_t index);
  const TweenRecord& At(std::uint32_t index) const;
  void FlushFreed();
  void ResetRecord(TweenRecord& t);

  // Operations behind the handles.
  void KillTween(TweenId id, bool complete);
  void CompleteTween(TweenId id);
  void RestartTween(TweenId id);
  void GotoTween(TweenId id, float seconds, bool andPlay);
  void FromTween(TweenId id);
  bool AddItem(TweenId sequence, ItemKind kind, float at, TweenId tween);
  bool AddCallback(TweenId sequence, float at, bool append, std::function<void()> fn);
  bool AddInterval(TweenId sequence, float seconds, bool prepend);

  // Playing.
  bool Advance(TweenRecord& t, double position, bool events);
  bool AdvanceSequence(TweenRecord& t, double previousPlay, double play, bool events);
  bool PlaySegment(TweenRecord& t, int loop, double fromLocal, double toLocal, bool events);
  bool UpdateItems(TweenRecord& t, double from, double to, bool events);
  bool RewindItems(TweenRecord& t);
  bool Begin(TweenRecord& t);
  bool Apply(TweenRecord& t, int loop, float u);
  bool Complete(TweenRecord& t);
  void Kill(TweenRecord& t, bool runOnKill);
  bool TargetsUsable(const TweenRecord& t) const;
  bool Matches(const TweenRecord& t, const Object* object) const;
  void Fire(TweenRecord& t, std::function<void()> TweenRecord::*slot);
  void Invoke(TweenRecord& t, std::function<void()> TweenRecord::*slot);
  template <class Pred>
  int KillWhere(Pred pred, bool complete);

  static constexpr std::uint32_t kChunkSize = 256;
  std::vector<std::unique_ptr<TweenRecord[]>> m_Chunks;
  std::vector<std::uint32_t> m_Free;    // slots ready for reuse
  std::vector<std::uint32_t> m_Killed;  // slots waiting until no operation is under way
  std::vector<TweenId> m_Roots;         // top-level tweens in creation order (stale ids skipped)
  int m_Busy = 0;
  std::uint32_t m_NextSeed = 1;
};

}  // namespace engine
