/*
 * Plays pooled tweens: Tick advances the top-level ones, Advance turns a position in seconds,
 * delay included, into a loop and a progress, and Apply eases that progress and writes it to the
 * target. A sequence goes through the same Advance, which maps its time onto its timeline and
 * advances the nested tweens in turn. User callbacks can kill or create tweens at many points, so
 * code that has run one tests IsLive with the generation it saw before. Killed records keep their
 * memory until the outermost BusyScope closes, which is what keeps references up the stack usable.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenRecord.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// Frame steps are floats summed in doubles; a tween within this of a boundary has reached it,
// so that 60 steps of 1/60 s end a one-second tween on the 60th frame, not the 61st.
constexpr double kEpsilon = 1e-5;
// A step that crosses more loops than this plays only the last ones (tiny loops, long stalls).
constexpr int kMaxLoopPasses = 64;

using Values = std::array<float, 4>;

struct LoopPoint {
  int loop = 0;
  double local = 0;  // seconds into that loop
};

// Splits the time since the delay into a loop and the seconds within it. With a duration of 2 and
// 3 loops, 4.5 gives loop 2 at 0.5, and 2 gives loop 1 at 0. The very end, 6, gives loop 2 at 2
// rather than the start of a fourth loop.
LoopPoint Locate(const TweenRecord& t, double play) {
  const double d = t.duration;
  // With no duration there is nothing to divide by, so the tween counts as being in its last loop,
  // or in loop 0 if it is endless.
  if (d <= 0) return {std::max(t.loops, 1) - 1, 0};
  const double whole = std::floor(play / d);
  // The cap comes before the cast because converting a double beyond the range of int is
  // undefined; the clamp at the end then bounds the oversized remainder.
  int loop = whole > 1e9 ? 1000000000 : static_cast<int>(whole);
  double local = play - static_cast<double>(loop) * d;
  if (t.loops >= 0 && loop >= t.loops) {
    loop = t.loops - 1;
    local = d;
  }
  return {loop, std::clamp(local, 0.0, d)};
}

// Loops count from 0, so a yoyo runs backwards on loops 1, 3, 5 and so on.
bool Forward(const TweenRecord& t, int loop) { return !(t.loopType == LoopType::Yoyo && loop % 2 == 1); }

bool IsTransformProperty(TweenProperty p) {
  return p == TweenProperty::WorldPos || p == TweenProperty::LocalPos || p == TweenProperty::AnchorPos || p == TweenProperty::Rotation ||
         p == TweenProperty::Scale;
}

// Whether the object or component the tweener writes to is there and not being destroyed.
bool OwnTargetUsable(const TweenRecord& t) {
  // Transform properties are written through the target object, alpha and color through the
  // component. A Float has no object of its own, so just a link can tie its life to one.
  if (IsTransformProperty(t.property)) return t.target.IsUsable();
  if (t.property == TweenProperty::GroupAlpha || t.property == TweenProperty::GraphicColor) return t.component.IsUsable();
  return true;
}

Vec2 ReadPosition(const RectTransform& r, TweenProperty p) {
  switch (p) {
    case TweenProperty::WorldPos: return r.GetPosition();
    case TweenProperty::LocalPos: return r.GetLocalPosition();
    default: return r.GetAnchoredPosition();
  }
}

void WritePosition(RectTransform& r, TweenProperty p, Vec2 v) {
  switch (p) {
    case TweenProperty::WorldPos: r.SetPosition(v); break;
    case TweenProperty::LocalPos: r.SetLocalPosition(v); break;
    default: r.SetAnchoredPosition(v); break;
  }
}

// Reads the tweener's property; false when its target is gone.
bool Read(const TweenRecord& t, Values& out) {
  // Components that the property does not have stay 0.
  out = {};
  switch (t.property) {
    case TweenProperty::None: return true;
    case TweenProperty::Float:
      if (t.getter) out[0] = t.getter();
      return true;
    case TweenProperty::GroupAlpha: {
      if (!t.component.IsUsable()) return false;
      // The cast is unchecked: it relies on GroupAlpha being set on records whose component is a
      // CanvasGroup. GraphicColor relies on a Graphic in the same way.
      out[0] = static_cast<const CanvasGroup*>(t.component.Get())->GetAlpha();
      return true;
    }
    case TweenProperty::GraphicColor: {
      if (!t.component.IsUsable()) return false;
      const Color c = static_cast<const Graphic*>(t.component.Get())->GetColor();
      out = {c.r, c.g, c.b, c.a};
      return true;
    }
    default: break;
  }
  if (!t.target.IsUsable()) return false;
  const RectTransform& r = t.target->GetRect();
  if (t.property == TweenProperty::Rotation) {
    out[0] = r.GetLocalRotationZ();
  } else if (t.property == TweenProperty::Scale) {
    const Vec3 s = r.GetLocalScale();
    out = {s.x, s.y, s.z, 0};
  } else {
    const Vec2 p = ReadPosition(r, t.property);
    out = {p.x, p.y, r.GetLocalZ(), 0};
  }
  return true;
}

// Writes the masked values of `v`; the others keep their current values. A Float setter is
// user code and may kill the tween; the caller checks.
void Write(TweenRecord& t, const Values& v) {
  // Target and component are dereferenced here without a test, so callers check first: Apply with
  // OwnTargetUsable, FromTween through a successful Read.
  const std::uint8_t m = t.mask;
  switch (t.property) {
    case TweenProperty::None: return;
    case TweenProperty::Float:
      if (t.setter) t.setter(v[0]);
      return;
    case TweenProperty::GroupAlpha: static_cast<CanvasGroup*>(t.component.Get())->SetAlpha(v[0]); return;
    case TweenProperty::GraphicColor: {
      auto* g = static_cast<Graphic*>(t.component.Get());
      Color c = g->GetColor();
      if (m & kMaskX) c.r = v[0];
      if (m & kMaskY) c.g = v[1];
      if (m & kMaskZ) c.b = v[2];
      if (m & kMaskW) c.a = v[3];
      g->SetColor(c);
      return;
    }
    default: break;
  }
  RectTransform& r = t.target->GetRect();
  if (t.property == TweenProperty::Rotation) {
    r.SetLocalRotationZ(v[0]);
  } else if (t.property == TweenProperty::Scale) {
    // If all three axes are masked each one is overwritten below, so the current scale need not be
    // read. Otherwise the unmasked axes must be carried over.
    Vec3 s = (m & (kMaskX | kMaskY | kMaskZ)) == (kMaskX | kMaskY | kMaskZ) ? Vec3{} : r.GetLocalScale();
    if (m & kMaskX) s.x = v[0];
    if (m & kMaskY) s.y = v[1];
    if (m & kMaskZ) s.z = v[2];
    r.SetLocalScale(s);
  } else {
    if (m & (kMaskX | kMaskY)) {
      // With one axis masked, the other is read back now and not taken from the start values, so
      // separate tweens can drive x and y of one object at once.
      Vec2 p = (m & (kMaskX | kMaskY)) == (kMaskX | kMaskY) ? Vec2{} : ReadPosition(r, t.property);
      if (m & kMaskX) p.x = v[0];
      if (m & kMaskY) p.y = v[1];
      WritePosition(r, t.property, p);
    }
    if (m & kMaskZ) r.SetLocalZ(v[2]);
  }
}

// Mixes the three numbers into a value from 0 up to but not including 1. There is no stored random
// state, so replaying, rewinding or jumping in a shake gives the same swings again.
float Hash01(std::uint32_t seed, int key, int component) {
  std::uint32_t h =
      seed * 0x9E3779B1u ^ static_cast<std::uint32_t>(key) * 0x85EBCA77u ^ static_cast<std::uint32_t>(component) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  // The top 24 bits fit a float exactly, and dividing by 2^24 keeps the largest result just below
  // 1.
  return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

// The offset of key `key` of `keys` for a punch or shake; the last key is the start value.
float KeyOffset(const TweenRecord& t, int key, int keys, int component) {
  // Key -1 stands for the start value before the first swing. It and the last key give 0, so the
  // motion begins and ends at rest.
  if (key < 0 || key >= keys - 1) return 0;
  const float decay = 1 - static_cast<float>(key) / static_cast<float>(keys - 1);
  if (t.mode == TweenMode::Punch) {
    // Key 0 swings fully out; odd keys go to the other side, scaled by the elasticity. For a punch
    // of 10 with elasticity 0.5 and 5 keys, the keys are 10, -3.75, 5, -1.25 and 0.
    const float sign = key == 0 ? 1.0f : (key % 2 == 1 ? -t.elasticity : 1.0f);
    return t.to[static_cast<std::size_t>(component)] * decay * sign;
  }
  // A shake swings across the start value on alternate keys (along x; other axes pick a side
  // at random), at a random half to full strength, so every shake visibly moves.
  const float side = component == 0 || Hash01(t.seed, key, component + 4) < 0.5f ? 1.0f : -1.0f;
  const float sign = (key % 2 == 0 ? 1.0f : -1.0f) * side;
  // Strength is drawn with components 0 to 3 and the side with 4 to 7, so the two draws use
  // different hash inputs.
  return t.to[static_cast<std::size_t>(component)] * decay * sign * (0.5f + 0.5f * Hash01(t.seed, key, component));
}

// Punch and shake: the keys split the time evenly and each swing is eased on its own, so a
// swing settles into its key the way a spring does.
Values KeyedOffsets(const TweenRecord& t, float u) {
  Values out{};
  if (u <= 0 || u >= 1) return out;
  // The vibrato counts keys per second: 10 over 0.5 s makes 5 keys. At least 2 are needed, one
  // swing out and one back, which also keeps KeyOffset from dividing by 0.
  const int keys = std::max(2, static_cast<int>(static_cast<float>(t.vibrato) * t.duration));
  const float scaled = u * static_cast<float>(keys);
  // The segment is the index of the key being approached. With 5 keys, u = 0.5 scales to 2.5,
  // which is halfway through the swing from key 1 to key 2.
  const int segment = std::min(static_cast<int>(scaled), keys - 1);
  const float e = EvaluateEase(t.ease, scaled - static_cast<float>(segment));
  for (int c = 0; c < 4; ++c) {
    if (!(t.mask & (1 << c))) continue;
    const float a = KeyOffset(t, segment - 1, keys, c);
    const float b = KeyOffset(t, segment, keys, c);
    out[static_cast<std::size_t>(c)] = a + (b - a) * e;
  }
  return out;
}

}  // namespace

// ---- the manager ----

TweenManager& TweenManager::Get() {
  // Lives for the process like the world it is registered on.
  static TweenManager* manager = [] {
    auto* m = new TweenManager();
    World::Get().AddSystem(m);
    return m;
  }();
  return *manager;
}

TweenManager::TweenManager() {
  m_Roots.reserve(kChunkSize);
  m_Killed.reserve(kChunkSize);
}

// Defined here, where TweenRecord is complete, because destroying the chunks needs the full type.
TweenManager::~TweenManager() = default;

// Scopes nest, since a callback run inside Tick may call KillTween. Freeing waits for the
// outermost one; a flush by an inner scope would reset records that Advance is still working on
// further up the stack.
TweenManager::BusyScope::~BusyScope() {
  if (--m_Manager.m_Busy == 0) m_Manager.FlushFreed();
}

// Takes a free slot, adding a chunk when none is left. Chunks are separate allocations that stay
// put, so a TweenRecord reference survives a callback that creates more tweens.
TweenRecord& TweenManager::Create(TweenId* id) {
  if (m_Free.empty()) {
    const auto base = static_cast<std::uint32_t>(m_Chunks.size() * kChunkSize);
    auto chunk = std::make_unique<TweenRecord[]>(kChunkSize);
    for (std::uint32_t i = 0; i < kChunkSize; ++i) chunk[i].index = base + i;
    m_Chunks.push_back(std::move(chunk));
    m_Free.reserve(m_Chunks.size() * kChunkSize);
    // A record is queued at most once between flushes, so with room for the whole pool the push in
    // Kill does not allocate.
    m_Killed.reserve(m_Chunks.size() * kChunkSize);
    // Pushed in reverse so that the lowest index is popped first.
    for (std::uint32_t i = kChunkSize; i-- > 0;) m_Free.push_back(base + i);
  }
  const std::uint32_t index = m_Free.back();
  m_Free.pop_back();
  TweenRecord& t = At(index);
  t.state = RecordState::Active;
  t.seed = m_NextSeed++;
  *id = {index, t.generation};
  // Each tween begins as a root. AddItem merely flags it as nested, and the next Tick drops it
  // from this list.
  m_Roots.push_back(*id);
  return t;
}

TweenRecord& TweenManager::At(std::uint32_t index) { return m_Chunks[index / kChunkSize][index % kChunkSize]; }

const TweenRecord& TweenManager::At(std::uint32_t index) const { return m_Chunks[index / kChunkSize][index % kChunkSize]; }

TweenRecord* TweenManager::Find(TweenId id) {
  // Index 0 is a real slot, so a default id is recognised by its generation of 0 and not by its
  // index.
  if (id.generation == 0 || id.index >= m_Chunks.size() * kChunkSize) return nullptr;
  TweenRecord& t = At(id.index);
  return t.IsLive(id.generation) ? &t : nullptr;
}

const TweenRecord* TweenManager::Find(TweenId id) const {
  if (id.generation == 0 || id.index >= m_Chunks.size() * kChunkSize) return nullptr;
  const TweenRecord& t = At(id.index);
  return t.IsLive(id.generation) ? &t : nullptr;
}

void TweenManager::ResetRecord(TweenRecord& t) {
  // The generation must outlive the reset: starting it over would let an id from an earlier tween
  // match a later one in the same slot.
  const std::uint32_t generation = t.generation;
  const std::uint32_t index = t.index;
  // Keep the vectors' storage: a pool that has run a path or sequence once does not allocate again.
  CatmullRomPath path = std::move(t.path);
  path.Clear();
  std::vector<SequenceItem> items = std::move(t.items);
  items.clear();
  t = TweenRecord{};
  t.generation = generation;
  t.index = index;
  t.path = std::move(path);
  t.items = std::move(items);
}

// Runs as the last BusyScope closes. Slots go back to the free list here and not in Kill, so a
// callback cannot be handed the slot of a tween that is still unwinding.
void TweenManager::FlushFreed() {
  for (std::uint32_t index : m_Killed) {
    ResetRecord(At(index));
    m_Free.push_back(index);
  }
  m_Killed.clear();
}

// The tween may be dead on return, killed either here or by the callback, so callers test IsLive
// before touching it as a live tween.
void TweenManager::Fire(TweenRecord& t, std::function<void()> TweenRecord::*slot) {
  if (!(t.*slot)) return;
  if (!TargetsUsable(t)) {
    Kill(t, false);  // an object it animates or is linked to went during this step: nothing may reach it
    return;
  }
  Invoke(t, slot);
}

void TweenManager::Invoke(TweenRecord& t, std::function<void()> TweenRecord::*slot) {
  // Called from a local so that the callback may replace itself or kill its tween.
  std::function<void()> fn = std::move(t.*slot);
  // A moved-from std::function is in an unspecified state. Clearing it makes an empty slot mean
  // that the callback set no replacement, and keeps a nested call from running the same callback
  // again.
  t.*slot = nullptr;
  const std::uint32_t generation = t.generation;
  fn();
  // Put back so that it can run again on a later loop, restart or update, unless the callback
  // installed another one or the tween died.
  if (t.generation == generation && !(t.*slot)) t.*slot = std::move(fn);
}

// Marks the record dead, queues its slot, kills its nested tweens and then runs onKill. Callers
// hold a BusyScope, so the record is still readable during and after the callback.
void TweenManager::Kill(TweenRecord& t, bool runOnKill) {
  if (t.state != RecordState::Active) return;
  // Decided before the nested tweens die, since a sequence's targets are those of its tweens.
  const bool notify = runOnKill && t.onKill && TargetsUsable(t);
  // State and generation change before any callback runs: a second Kill from inside onKill returns
  // at once, and handles to this tween are already inert.
  t.state = RecordState::Killed;
  // On wrap-around 0 is skipped, because an id with generation 0 names no tween.
  if (++t.generation == 0) t.generation = 1;
  m_Killed.push_back(t.index);
  for (std::size_t i = 0; i < t.items.size(); ++i) {
    const SequenceItem& item = t.items[i];
    if (item.IsCallback()) continue;
    if (TweenRecord* child = Find(item.tween)) Kill(*child, runOnKill);
  }
  if (notify) Invoke(t, &TweenRecord::onKill);
}

// A sequence is usable only if each of its nested tweens is, at any depth. One that has already
// died counts as unusable and so brings the whole sequence down.
bool TweenManager::TargetsUsable(const TweenRecord& t) const {
  if (t.hasLink && !t.link.IsUsable()) return false;
  if (!t.isSequence) return OwnTargetUsable(t);
  for (const SequenceItem& item : t.items) {
    if (item.IsCallback()) continue;
    const TweenRecord* child = Find(item.tween);
    if (child == nullptr || !TargetsUsable(*child)) return false;
  }
  return true;
}

bool TweenManager::Matches(const TweenRecord& t, const Object* object) const {
  if (object == nullptr) return false;
  // Looks at this record alone. A sequence is not searched for nested tweens that animate the
  // object, so KillTweensOf and IsTweening do not find it through them.
  return t.target.Get() == object || t.component.Get() == object || (t.hasLink && t.link.Get() == object);
}

// ---- playing ----

bool TweenManager::Begin(TweenRecord& t) {
  // Captures the start values when the delay ends. Advance calls it once in a tween's life, as
  // `started` is never cleared, so a restart plays from the values captured the first time.
  if (t.isSequence || t.property == TweenProperty::None) return true;
  Values current;
  if (!Read(t, current)) return false;
  switch (t.mode) {
    case TweenMode::Lerp:
      // After From both ends are already fixed and must not be read again. Otherwise a relative
      // target becomes absolute here: a start of 100 and a target of 20 give 120.
      if (!t.fromSet) {
        t.from = current;
        if (t.relative)
          for (std::size_t c = 0; c < 4; ++c)
            if (t.mask & (1 << c)) t.to[c] += t.from[c];
      }
      break;
    case TweenMode::Path:
      t.from = current;
      // The path runs from where the object stands now, so the current position becomes its first
      // point before the curve is built.
      t.path.PrependPoint({current[0], current[1]});
      t.path.Build(t.pathResolution);
      break;
    case TweenMode::Punch:
    case TweenMode::Shake: t.from = current; break;
  }
  return true;
}

// Writes the values for progress `u` of the given loop. False means that a target or link was gone
// and the tween has been killed.
bool TweenManager::Apply(TweenRecord& t, int loop, float u) {
  if (t.property == TweenProperty::None) return true;
  if (!OwnTargetUsable(t) || (t.hasLink && !t.link.IsUsable())) {
    Kill(t, false);
    return false;
  }
  Values v = t.from;
  switch (t.mode) {
    case TweenMode::Lerp: {
      const float e = EvaluateEase(t.ease, u);
      // Each incremental loop adds the whole change once more. From 0 to 10 with linear easing,
      // loop 2 at half way gives 10 * (0.5 + 2) = 25.
      const float extra = t.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
      for (std::size_t c = 0; c < 4; ++c) {
        if (!(t.mask & (1 << c))) continue;
        // The ends are written exactly so that a finished tween sits on its target value.
        if (extra == 0 && e == 1)
          v[c] = t.to[c];
        else if (extra != 0 || e != 0)
          v[c] = t.from[c] + (t.to[c] - t.from[c]) * (e + extra);
      }
      break;
    }
    case TweenMode::Path: {
      const Vec2 p = t.path.Evaluate(EvaluateEase(t.ease, u));
      v[0] = p.x;
      v[1] = p.y;
      break;
    }
    case TweenMode::Punch:
    case TweenMode::Shake: {
      // Offsets are measured from the start value and are 0 at both ends, so the object finishes
      // where it began.
      const Values offset = KeyedOffsets(t, u);
      for (std::size_t c = 0; c < 4; ++c)
        if (t.mask & (1 << c)) v[c] = t.from[c] + offset[c];
      break;
    }
  }
  // The setter may have killed the tween even though true is returned, so Advance tests IsLive
  // straight afterwards.
  Write(t, v);
  return true;
}

// Moves the tween to an absolute position, not by a step, either way in time. With `events` false,
// onUpdate, onComplete and a sequence's callbacks stay silent. False means the tween is dead and
// the caller must leave it alone.
bool TweenManager::Advance(TweenRecord& t, double position, bool events) {
  const std::uint32_t generation = t.generation;
  const double total = t.Total();
  position = std::max(position, 0.0);
  if (position >= total - kEpsilon) position = total;
  const double previous = t.position;
  const bool wasStarted = t.started;
  // Nothing moved, so nothing is written and no callback runs; finished tweens in a sequence stop
  // here on each step. A first step at position 0 must still start the tween, and a rewound one
  // must still be played.
  if (wasStarted && position == previous && !t.rewound) return true;
  t.position = position;
  if (position < t.delay) return true;  // waiting; Restart has already put the start values back
  if (!wasStarted) {
    // Set before onStart runs, so that callback can no longer use From or add items to a sequence.
    t.started = true;
    if (!Begin(t)) {
      Kill(t, false);
      return false;
    }
    // Begin may have called a Float getter, which is user code and can kill the tween.
    if (!t.IsLive(generation)) return false;
    Fire(t, &TweenRecord::onStart);
    if (!t.IsLive(generation)) return false;
  }
  // Moving back from the end re-arms completion, so onComplete can run again on the next arrival.
  if (position < total) t.completed = false;
  const double play = position - t.delay;
  if (t.isSequence) {
    // -1 means "before time 0". It is used on the first step and after a rewind, so that callbacks
    // placed at time 0 are still ahead and become due.
    const double previousPlay = wasStarted && !t.rewound ? std::max(0.0, previous - t.delay) : -1.0;
    t.rewound = false;
    if (!AdvanceSequence(t, previousPlay, play, events)) return false;
  } else {
    t.rewound = false;
    const LoopPoint p = Locate(t, play);
    // A tween without duration goes straight to the end of its curve. For a yoyo of duration 1 at
    // 1.25 s, loop 1 has local 0.25, and the flip below gives u = 0.75.
    float u = t.duration > 0 ? static_cast<float>(p.local / t.duration) : 1.0f;
    if (!Forward(t, p.loop)) u = 1 - u;
    if (!Apply(t, p.loop, u)) return false;
  }
  if (!t.IsLive(generation)) return false;
  if (events) {
    Fire(t, &TweenRecord::onUpdate);
    if (!t.IsLive(generation)) return false;
  }
  // The flag lets onComplete run once per arrival, however often the end position is applied
  // again.
  if (position >= total && !t.completed) {
    t.completed = true;
    if (events) {
      Fire(t, &TweenRecord::onComplete);
      if (!t.IsLive(generation)) return false;
    }
  }
  return true;
}

// Cuts the step at loop boundaries, since UpdateItems covers one stretch of the timeline in one
// direction. A step within a loop is one segment; a step across loops ends the old loop, plays
// those between and enters the new one.
bool TweenManager::AdvanceSequence(TweenRecord& t, double previousPlay, double play, bool events) {
  const double d = t.duration;
  if (d <= 0) {
    // A timeline of no length plays everything at once, on its first step.
    return previousPlay < 0 ? UpdateItems(t, -1, 0, events) : true;
  }
  const LoopPoint to = Locate(t, play);
  const LoopPoint from = previousPlay < 0 ? LoopPoint{0, -1} : Locate(t, previousPlay);
  if (to.loop == from.loop) return PlaySegment(t, to.loop, from.local, to.local, events);
  if (to.loop > from.loop) {
    // The old loop is played right to its end first, so that its last callbacks run and its tweens
    // reach their targets.
    if (!PlaySegment(t, from.loop, from.local, d, events)) return false;
    // Skips loops beyond the limit: going from loop 0 to loop 100 resumes at loop 36.
    const int first = std::max(from.loop + 1, to.loop - kMaxLoopPasses);
    for (int loop = first; loop <= to.loop; ++loop) {
      double start = 0;  // a yoyo turns where it is
      if (t.loopType != LoopType::Yoyo) {
        if (!RewindItems(t)) return false;
        start = -1;  // callbacks at time 0 are due again
      }
      if (!PlaySegment(t, loop, start, loop == to.loop ? to.local : d, events)) return false;
    }
    return true;
  }
  // Back across loops (Goto, Restart): rewind, then replay silently to the new time.
  if (!RewindItems(t)) return false;
  // Starting at -1 replays forwards from before time 0, even into a backward yoyo loop, so each
  // tween due by then gets started and placed.
  return PlaySegment(t, to.loop, -1, to.local, false);
}

// Turns seconds within a loop into timeline seconds. On a backward loop of a 4 s sequence, local 1
// becomes 3. An ease bends time over the whole timeline: under a quadratic ease-in, half way is a
// quarter, or 1 s. The caller has ruled out a duration of 0.
bool TweenManager::PlaySegment(TweenRecord& t, int loop, double fromLocal, double toLocal, bool events) {
  const double d = t.duration;
  const bool forward = Forward(t, loop);
  auto timeline = [&](double local) {
    // Kept as it is, neither mirrored nor eased, so that UpdateItems still sees a start before
    // time 0.
    if (local < 0) return -1.0;
    double f = forward ? local : d - local;
    if (t.ease != Ease::Linear) f = static_cast<double>(EvaluateEase(t.ease, static_cast<float>(f / d))) * d;
    return f;
  };
  return UpdateItems(t, timeline(fromLocal), timeline(toLocal), events);
}

bool TweenManager::UpdateItems(TweenRecord& t, double from, double to, bool events) {
  const std::uint32_t generation = t.generation;
  // A nested tween can only die with its target (its handle cannot kill it), and then the
  // whole sequence goes, silently.
  auto childFailed = [&]() {
    if (t.IsLive(generation)) Kill(t, false);
    return false;
  };
  if (to >= from) {
    // Forward in start order, so that a tween starting where another ends reads that one's end value.
    for (std::size_t i = 0; i < t.items.size(); ++i) {
      // Items are sorted by start, so none after this one has been reached either.
      if (to < t.items[i].start - kEpsilon) break;
      if (t.items[i].IsCallback()) {
        // A callback is due when its time lies after `from` and up to `to`. One at 2 s runs on a
        // step from 1.9 to 2.0 and not again from 2.0 to 2.1. One at 0 s needs a `from` of -1,
        // since 0 is not below -0.00001.
        const double at = t.items[i].start - kEpsilon;
        if (!events || !(from < at && at <= to) || !t.items[i].callback) continue;
        if (!TargetsUsable(t)) return childFailed();
        std::function<void()> fn = std::move(t.items[i].callback);
        t.items[i].callback = nullptr;
        fn();
        if (!t.IsLive(generation)) return false;
        if (!t.items[i].callback) t.items[i].callback = std::move(fn);
        continue;
      }
      const SequenceItem& item = t.items[i];
      TweenRecord* child = Find(item.tween);
      if (child == nullptr) return childFailed();
      // The nested tween's position, its own delay included. A long step that passes the item
      // clamps to its full length, so it still lands on its end: start 1, length 2 and `to` 5 give
      // 2.
      const double local = std::clamp(to - item.start, 0.0, static_cast<double>(item.length));
      // If the nested tween died but the sequence is still alive, the sequence is killed too; if
      // it went as well, there is nothing left to kill.
      if (!Advance(*child, local, events)) return t.IsLive(generation) ? childFailed() : false;
      if (!t.IsLive(generation)) return false;
    }
    return true;
  }
  // Backward (yoyo, Goto): in reverse order, only tweens already started; callbacks do not run.
  for (std::size_t i = t.items.size(); i-- > 0;) {
    const SequenceItem& item = t.items[i];
    if (item.IsCallback()) continue;
    TweenRecord* child = Find(item.tween);
    if (child == nullptr) return childFailed();
    // A tween that has not started has no captured start values to go back to.
    if (!child->started) continue;
    const double local = std::clamp(to - item.start, 0.0, static_cast<double>(item.length));
    if (!Advance(*child, local, events)) return t.IsLive(generation) ? childFailed() : false;
    if (!t.IsLive(generation)) return false;
  }
  return true;
}

// Puts the nested tweens back at their start without events, for the next loop or a replay. The
// order is reversed so that, where several tweens drive one property, the earliest one's start
// value is written last and stays.
bool TweenManager::RewindItems(TweenRecord& t) {
  const std::uint32_t generation = t.generation;
  for (std::size_t i = t.items.size(); i-- > 0;) {
    const SequenceItem& item = t.items[i];
    if (item.IsCallback()) continue;
    TweenRecord* child = Find(item.tween);
    if (child == nullptr) {
      Kill(t, false);
      return false;
    }
    if (!child->started) continue;
    // Position `delay` is the tween's first moment of play, so this writes its start values.
    if (!Advance(*child, child->delay, false)) {
      if (t.IsLive(generation)) Kill(t, false);
      return false;
    }
    // Back to 0 so that the tween's own delay is waited out again; the flag keeps the next Advance
    // from skipping it as unmoved.
    child->position = 0;
    child->rewound = true;
  }
  return t.IsLive(generation);
}

// Jumps to the end with events and returns whether the tween is still alive. Killing it afterwards
// is left to the caller.
bool TweenManager::Complete(TweenRecord& t) {
  const std::uint32_t generation = t.generation;
  if (t.completed) return true;
  // An endless tween ends the loop it is in, as if that loop were its last.
  if (t.loops < 0) {
    const double play = std::max(0.0, t.position - t.delay);
    // With a duration of 1 and 2.5 s played, the count becomes 3 and the end is at 3 s. The new
    // count stays, so the tween is no longer endless if it lives on.
    t.loops = t.duration > 0 ? static_cast<int>(std::min(std::floor(play / t.duration), 1e9)) + 1 : 1;
  }
  if (!Advance(t, t.Total(), true)) return false;
  return t.IsLive(generation);
}

// ---- operations behind the handles ----

void TweenManager::KillTween(TweenId id, bool complete) {
  // Opened before the lookup so that `t` points at this tween's record until the function returns,
  // whatever the callbacks do.
  BusyScope busy(*this);
  TweenRecord* t = Find(id);
  if (t == nullptr) return;
  if (t->nested) {
    Log::Warning("Tween: a tween inside a sequence dies with its sequence; kill the sequence instead");
    return;
  }
  if (complete && !Complete(*t)) return;
  // onComplete may already have killed the tween, hence the second test.
  if (t->IsLive(id.generation)) Kill(*t, true);
}

void TweenManager::CompleteTween(TweenId id) {
  BusyScope busy(*this);
  TweenRecord* t = Find(id);
  if (t == nullptr) return;
  if (t->nested) {
    Log::Warning("Tween: a tween inside a sequence completes with its sequence");
    return;
  }
  if (!Complete(*t)) return;
  if (t->IsLive(id.generation) && t->autoKill) Kill(*t, true);
}

void TweenManager::RestartTween(TweenId id) {
  BusyScope busy(*this);
  TweenRecord* t = Find(id);
  if (t == nullptr) return;
  if (t->nested) {
    Log::Warning("Tween: a tween inside a sequence restarts with its sequence");
    return;
  }
  if (t->started) {
    // Put the start values back (no callbacks), then wait out the delay again.
    if (!Advance(*t, t->delay, false)) return;
    t->rewound = true;
  }
  // Set after Advance, which writes both the position and the completed flag itself. A tween still
  // in its delay has no values to restore and just waits again from 0.
  t->position = 0;
  t->completed = false;
  t->paused = false;
}

void TweenManager::GotoTween(TweenId id, float seconds, bool andPlay) {
  BusyScope busy(*this);
  TweenRecord* t = Find(id);
  if (t == nullptr) return;
  if (t->nested) {
    Log::Warning("Tween: a tween inside a sequence moves with its sequence");
    return;
  }
  // Negative and non-finite times count as 0. The delay is added because positions include it: a
  // delay of 1 and 0.5 seconds give 1.5.
  const double target = static_cast<double>(t->delay) + std::max(0.0, std::isfinite(seconds) ? static_cast<double>(seconds) : 0.0);
  if (target >= t->Total() - kEpsilon) {
    // Reaching the end is a real completion, with callbacks and auto-kill, and `andPlay` plays no
    // part in it.
    if (Complete(*t) && t->IsLive(id.generation) && t->autoKill) Kill(*t, true);
    return;
  }
  if (!Advance(*t, target, false)) return;
  t->paused = !andPlay;
}

void TweenManager::FromTween(TweenId id) {
  BusyScope busy(*this);
  TweenRecord* t = Find(id);
  if (t == nullptr) return;
  if (t->isSequence || t->mode != TweenMode::Lerp || t->property == TweenProperty::None || t->started) {
    Log::Warning("Tween: From() applies to value tweens that have not started");
    return;
  }
  Values current;
  if (!Read(*t, current)) return;
  // The given value becomes the start and the current one the target. If relative, a current value
  // of 100 and an offset of 20 play from 120 to 100.
  Values start = t->to;
  if (t->relative)
    for (std::size_t c = 0; c < 4; ++c) start[c] += current[c];
  t->from = start;
  t->to = current;
  // Tells Begin to keep these two ends instead of reading the start value when the delay ends.
  t->fromSet = true;
  t->relative = false;
  Write(*t, t->from);
}

bool TweenManager::AddItem(TweenId sequence, ItemKind kind, float at, TweenId tween) {
  BusyScope busy(*this);
  TweenRecord* s = Find(sequence);
  TweenRecord* c = Find(tween);
  if (s == nullptr || !s->isSequence) {
    if (s != nullptr) Log::Warning("Tween: only a sequence takes nested tweens");
    return false;
  }
  // Adding is closed once playing has begun, and also once nested, because the parent has already
  // stored this sequence's length in its own item.
  if (s->started || s->nested) {
    Log::Warning("Tween: a sequence takes no more items once it has started or been nested");
    return false;
  }
  if (c == nullptr) {
    Log::Warning("Tween: a finished or empty tween cannot join a sequence");
    return false;
  }
  // Together with the test on `s` above, this rules out cycles, which would make Kill and
  // TargetsUsable recurse without end.
  if (c == s || c->nested || c->started) {
    Log::Warning("Tween: a tween that has started or already belongs to a sequence cannot join another");
    return false;
  }
  if (c->loops < 0) {
    Log::Warning("Tween: an endless tween inside a sequence plays once");
    c->loops = 1;
  }
  // The whole span including delay and loops: a delay of 0.5 and 3 loops of 1 s take 3.5 s. It is
  // fixed here, so later changes to the nested tween do not move its neighbours.
  const float length = c->delay + c->duration * static_cast<float>(c->loops);
  float start = 0;
  switch (kind) {
    case ItemKind::Append: start = s->duration; break;
    // Join starts alongside the tween added last, whichever way that one was placed.
    case ItemKind::Join: start = s->lastInsertAt; break;
    case ItemKind::Insert: start = std::isfinite(at) ? std::max(0.0f, at) : 0.0f; break;
    case ItemKind::Prepend:
      // Everything moves back to make room: items at 0 and 2 move to 1.5 and 3.5 when 1.5 s is
      // prepended.
      for (SequenceItem& item : s->items) item.start += length;
      s->duration += length;
      start = 0;
      break;
  }
  if (kind != ItemKind::Join) s->lastInsertAt = start;
  SequenceItem item;
  item.start = start;
  item.length = length;
  item.tween = tween;
  // Keeps the items sorted by start, which UpdateItems relies on to stop early. Placing after
  // equal starts keeps those in the order they were added.
  const auto it =
      std::upper_bound(s->items.begin(), s->items.end(), start, [](float value, const SequenceItem& e) { return value < e.start; });
  s->items.insert(it, std::move(item));
  s->duration = std::max(s->duration, start + length);
  // From now on the parent alone advances it: Tick and the bulk kills skip nested tweens.
  c->nested = true;
  c->paused = false;
  return true;
}

bool TweenManager::AddCallback(TweenId sequence, float at, bool append, std::function<void()> fn) {
  BusyScope busy(*this);
  TweenRecord* s = Find(sequence);
  if (s == nullptr || !s->isSequence) return false;
  if (s->started || s->nested) {
    Log::Warning("Tween: a sequence takes no more items once it has started or been nested");
    return false;
  }
  SequenceItem item;
  item.start = append ? s->duration : (std::isfinite(at) ? std::max(0.0f, at) : 0.0f);
  item.callback = std::move(fn);
  const float start = item.start;
  const auto it =
      std::upper_bound(s->items.begin(), s->items.end(), start, [](float value, const SequenceItem& e) { return value < e.start; });
  s->items.insert(it, std::move(item));
  // A callback placed past the end lengthens the timeline so that it is reached. `lastInsertAt` is
  // left alone, so a later Join still lines up with the last tween.
  s->duration = std::max(s->duration, start);
  return true;
}

bool TweenManager::AddInterval(TweenId sequence, float seconds, bool prepend) {
  BusyScope busy(*this);
  TweenRecord* s = Find(sequence);
  if (s == nullptr || !s->isSequence) return false;
  if (s->started || s->nested) {
    Log::Warning("Tween: a sequence takes no more items once it has started or been nested");
    return false;
  }
  seconds = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
  if (prepend) {
    for (SequenceItem& item : s->items) item.start += seconds;
    // The last tween moved along with the rest, so the point that Join uses has to move too.
    s->lastInsertAt += seconds;
  }
  // An interval stores no item; the longer duration is what pushes the next Append back.
  s->duration += seconds;
  return true;
}

// ---- the frame step and bulk kills ----

void TweenManager::Tick(float dt, float unscaledDt) {
  BusyScope busy(*this);
  // Tweens created during this step wait for the next one.
  const std::size_t count = m_Roots.size();
  // The size is tested again on each pass because a callback may call Clear, which empties the
  // list.
  for (std::size_t i = 0; i < count && i < m_Roots.size(); ++i) {
    // Copied, since a callback that creates tweens can reallocate the list.
    const TweenId id = m_Roots[i];
    TweenRecord* t = Find(id);
    if (t == nullptr || t->nested || t->paused || t->completed) continue;
    if (!TargetsUsable(*t)) {
      Kill(*t, false);  // its object is gone: no callback may reach it
      continue;
    }
    const float step = t->unscaled ? unscaledDt : dt;
    // Written as a negation so that a NaN step is skipped along with zero and negative ones.
    if (!(step > 0)) continue;
    if (!Advance(*t, t->position + static_cast<double>(step), true)) continue;
    if (t->IsLive(id.generation) && t->completed && t->autoKill) Kill(*t, true);
  }
  // Dead and nested entries are squeezed out after the loop, when no index is in use; the rest
  // keep their order.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < m_Roots.size(); ++i) {
    const TweenRecord* t = Find(m_Roots[i]);
    if (t != nullptr && !t->nested) m_Roots[kept++] = m_Roots[i];
  }
  m_Roots.resize(kept);
}

// Kills each top-level tween that `pred` accepts, paused ones included, and returns how many. A
// sequence counts as one, and tweens created by the callbacks are left alone.
template <class Pred>
int TweenManager::KillWhere(Pred pred, bool complete) {
  BusyScope busy(*this);
  int killed = 0;
  const std::size_t count = m_Roots.size();
  for (std::size_t i = 0; i < count && i < m_Roots.size(); ++i) {
    const TweenId id = m_Roots[i];
    TweenRecord* t = Find(id);
    if (t == nullptr || t->nested || !pred(*t)) continue;
    // Counted before Complete, whose callbacks may themselves kill the tween.
    ++killed;
    if (complete && !Complete(*t)) continue;
    if (t->IsLive(id.generation)) Kill(*t, true);
  }
  return killed;
}

int TweenManager::KillTweensOf(const Object* object, bool complete) {
  if (object == nullptr) return 0;
  return KillWhere([&](const TweenRecord& t) { return Matches(t, object); }, complete);
}

int TweenManager::KillTweensById(int id, bool complete) {
  return KillWhere([&](const TweenRecord& t) { return t.hasId && t.id == id; }, complete);
}

int TweenManager::KillAll(bool complete) {
  return KillWhere([](const TweenRecord&) { return true; }, complete);
}

// Walks the pool itself and so reaches nested tweens directly. No callbacks run, so the chunk list
// cannot grow during the loop, and an enclosing Tick finds the root list empty and stops.
void TweenManager::Clear() {
  BusyScope busy(*this);
  for (auto& chunk : m_Chunks)
    for (std::uint32_t i = 0; i < kChunkSize; ++i)
      if (chunk[i].state == RecordState::Active) Kill(chunk[i], false);
  m_Roots.clear();
}

// Paused tweens count, and so do completed ones kept alive with auto-kill off.
bool TweenManager::IsTweening(const Object* object) const {
  for (const TweenId& id : m_Roots) {
    const TweenRecord* t = Find(id);
    if (t != nullptr && !t->nested && Matches(*t, object)) return true;
  }
  return false;
}

std::size_t TweenManager::ActiveCount() const {
  std::size_t n = 0;
  for (const TweenId& id : m_Roots) {
    // The list can hold dead or newly nested tweens until the next Tick, so its size is not the
    // answer.
    const TweenRecord* t = Find(id);
    if (t != nullptr && !t->nested) ++n;
  }
  return n;
}

}  // namespace engine
