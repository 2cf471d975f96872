#pragma once

#include <cstdint>

namespace engine {

// Names one tween in the manager's pool: its slot and the slot's generation while the tween
// lives. Once the tween dies the generation moves on, so an old id matches nothing.
struct TweenId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names a live tween
  constexpr bool operator==(const TweenId&) const = default;
};

// How a tween repeats: from the start each time, back and forth, or onwards by the same change.
enum class LoopType : std::uint8_t { Restart, Yoyo, Incremental };

// The space a path tween's points are given in.
enum class PathSpace : std::uint8_t {
  World,     // canvas coordinates (RectTransform::SetPosition)
  Local,     // the parent's local space (RectTransform::SetLocalPosition)
  Anchored,  // anchored positions (RectTransform::SetAnchoredPosition)
};

}  // namespace engine
