#pragma once

#include <cstdint>

namespace engine {

// The easing curves a tween or sequence can follow. Each maps the normalised time t in
// [0, 1] to progress, with f(0) = 0 and f(1) = 1; Back and Elastic overshoot in between.
// Back curves overshoot by the usual 1.70158.
enum class Ease : std::uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The number of values in Ease (for loops over every curve).
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Progress of `ease` at normalised time `t`; t is clamped to [0, 1] and the end points are
// exact (0 at t <= 0, 1 at t >= 1) so that a finished tween lands on its target value.
float EvaluateEase(Ease ease, float t);

}  // namespace engine
