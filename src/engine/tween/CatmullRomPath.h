#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A uniform Catmull-Rom curve through a list of points, walked at constant speed: the
// curve is sampled `resolution` times per segment and a position along it is found by arc
// length. It passes through every point exactly; the ends continue the first and last
// segments' directions. Owned by the path tween that moves along it.
class CatmullRomPath {
public:
  // Forgets the points (keeps the storage for the next path).
  void Clear();
  // Reserves room for `points` points at `resolution` samples per segment, so that a later
  // Build does not allocate.
  void Reserve(std::size_t points, int resolution);
  // Sets the points the curve goes through, in order.
  void SetPoints(std::span<const Vec2> points);
  // Puts `point` before the first point unless it already lies there (a path starts from
  // where its object is).
  void PrependPoint(Vec2 point);
  // Samples the curve for walking by arc length; call after the points are set.
  void Build(int resolution);

  // The point at `fraction` (0 = first point, 1 = last point) of the curve's length.
  Vec2 Evaluate(float fraction) const;
  // The curve's sampled length.
  float GetLength() const { return m_Lengths.empty() ? 0.0f : m_Lengths.back(); }
  // The points the curve goes through, the start point put in front included.
  const std::vector<Vec2>& GetPoints() const { return m_Points; }

  // The point at parameter `t` in [0, 1] of segment `segment` (from point segment to segment + 1).
  Vec2 SegmentPoint(std::size_t segment, float t) const;

private:
  std::vector<Vec2> m_Points;
  std::vector<float> m_Lengths;  // cumulative length at each sample
  int m_Resolution = 10;
};

}  // namespace engine
