#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"

namespace engine {

// What a tweener writes to. Position and scale values are (x, y, z); colours (r, g, b, a);
// everything else uses the first value only.
enum class TweenProperty : std::uint8_t {
  None,         // a pure timer (delayed calls)
  Float,        // the tween's getter and setter
  WorldPos,     // RectTransform position (x, y) and local z
  LocalPos,     // RectTransform local position (x, y) and local z
  AnchorPos,    // RectTransform anchored position (x, y) and local z
  Rotation,     // RectTransform local rotation about z, degrees
  Scale,        // RectTransform local scale (x, y, z)
  GroupAlpha,   // CanvasGroup alpha
  GraphicColor  // Graphic colour (r, g, b, a)
};

// How a tweener turns eased time into a value.
enum class TweenMode : std::uint8_t {
  Lerp,   // from → to
  Path,   // along a Catmull-Rom curve by arc length
  Punch,  // decaying back-and-forth offsets around the start value, ending on it
  Shake   // decaying offsets in pseudo-random directions, ending on the start value
};

// Bits of TweenRecord::mask: which of the four values a tweener writes.
inline constexpr std::uint8_t kMaskX = 1, kMaskY = 2, kMaskZ = 4, kMaskW = 8;

// One entry on a sequence's timeline: a nested tween or a callback at a point in time.
struct SequenceItem {
  float start = 0;
  float length = 0;  // the nested tween's delay plus all its loops
  TweenId tween;     // generation 0 for a callback
  std::function<void()> callback;
  bool IsCallback() const { return tween.generation == 0; }
};

// Whether a pool slot holds a tween, and whether that tween still runs.
enum class RecordState : std::uint8_t { Free, Active, Killed };

// The state of one tween or sequence in the manager's pool. Records live in fixed chunks
// (their addresses never change) and are reused; vectors keep their storage across reuse
// so that a warmed-up pool does not allocate. Internal to the tween library.
struct TweenRecord {
  static constexpr double kInfinite = std::numeric_limits<double>::infinity();

  std::uint32_t generation = 1;
  std::uint32_t index = 0;  // the slot, fixed when the pool grows
  RecordState state = RecordState::Free;
  bool isSequence = false;
  bool nested = false;     // owned by a sequence, driven by it
  bool started = false;    // past the delay; start values captured
  bool completed = false;  // at the end of its last loop
  bool paused = false;
  bool unscaled = false;
  bool autoKill = true;
  bool relative = false;
  bool fromSet = false;  // start values given (From(), FromTo): not read at the start
  bool hasId = false;
  bool hasLink = false;
  bool rewound = false;  // Restart went back to the start: time-0 callbacks are due again

  // Timing: position counts seconds from creation, the delay included.
  float delay = 0;
  float duration = 0;  // one loop; for a sequence its timeline's length
  int loops = 1;       // -1 = for ever
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  double position = 0;
  int id = 0;

  // Target.
  TweenProperty property = TweenProperty::None;
  TweenMode mode = TweenMode::Lerp;
  std::uint8_t mask = 0;
  Ref<GameObject> target;
  Ref<Component> component;  // CanvasGroup or Graphic targets
  Ref<Object> link;
  std::array<float, 4> from{};
  std::array<float, 4> to{};  // for punch and shake: the strength
  std::function<float()> getter;
  std::function<void(float)> setter;

  // Punch and shake.
  int vibrato = 10;
  float elasticity = 1;
  std::uint32_t seed = 0;

  // Path.
  CatmullRomPath path;
  int pathResolution = 10;

  // Callbacks.
  std::function<void()> onStart, onUpdate, onComplete, onKill;

  // Sequence timeline, sorted by start time (ties keep insertion order).
  std::vector<SequenceItem> items;
  float lastInsertAt = 0;

  // The position at which the last loop ends (infinite for endless loops).
  double Total() const { return loops < 0 ? kInfinite : static_cast<double>(delay) + static_cast<double>(duration) * loops; }
  bool IsLive(std::uint32_t gen) const { return generation == gen && state == RecordState::Active; }
};

}  // namespace engine
