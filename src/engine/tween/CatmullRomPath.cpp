/*
 * Turns a list of points into a smooth curve that can be walked at even speed. Build samples the
 * segments and stores the running length in m_Lengths, and Evaluate searches that table to turn a
 * length fraction back into a segment and t. SetPoints and PrependPoint do not refresh the table,
 * so Build must run after them and before Evaluate.
 */
#include "engine/tween/CatmullRomPath.h"

#include <algorithm>

namespace engine {

void CatmullRomPath::Clear() {
  m_Points.clear();
  m_Lengths.clear();
}

void CatmullRomPath::Reserve(std::size_t points, int resolution) {
  // One extra for PrependPoint: 3 points become 4, joined by 3 segments, which at resolution 10
  // need 3 * 10 + 1 = 31 lengths.
  m_Points.reserve(points + 1);
  m_Lengths.reserve(points * static_cast<std::size_t>(std::max(1, resolution)) + 1);
}

void CatmullRomPath::SetPoints(std::span<const Vec2> points) { m_Points.assign(points.begin(), points.end()); }

void CatmullRomPath::PrependPoint(Vec2 point) {
  if (!m_Points.empty() && (m_Points.front() - point).Length() < 1e-4f) return;
  m_Points.insert(m_Points.begin(), point);
}

Vec2 CatmullRomPath::SegmentPoint(std::size_t segment, float t) const {
  const std::size_t n = m_Points.size();
  const Vec2 p1 = m_Points[segment];
  const Vec2 p2 = m_Points[segment + 1];
  // Mirrored neighbours beyond the ends keep the end segments straight-ish rather than
  // bending them towards a repeated point.
  const Vec2 p0 = segment > 0 ? m_Points[segment - 1] : p1 * 2 - p2;
  const Vec2 p3 = segment + 2 < n ? m_Points[segment + 2] : p2 * 2 - p1;
  // Returning the stored points keeps the ends free of rounding in the cubic.
  if (t <= 0) return p1;
  if (t >= 1) return p2;
  const float t2 = t * t, t3 = t2 * t;
  return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}

void CatmullRomPath::Build(int resolution) {
  m_Resolution = std::max(1, resolution);
  m_Lengths.clear();
  if (m_Points.size() < 2) return;
  const std::size_t segments = m_Points.size() - 1;
  m_Lengths.push_back(0);
  Vec2 previous = m_Points.front();
  float total = 0;
  for (std::size_t s = 0; s < segments; ++s)
    for (int i = 1; i <= m_Resolution; ++i) {
      const Vec2 p = SegmentPoint(s, static_cast<float>(i) / static_cast<float>(m_Resolution));
      total += (p - previous).Length();
      m_Lengths.push_back(total);
      previous = p;
    }
}

Vec2 CatmullRomPath::Evaluate(float fraction) const {
  if (m_Points.empty()) return {};
  if (m_Points.size() < 2 || m_Lengths.size() < 2 || fraction >= 1) return m_Points.back();
  if (fraction <= 0) return m_Points.front();
  const float total = m_Lengths.back();
  if (total <= 0) return m_Points.back();
  // With points at x = 0, 10, 20 and resolution 2 the table is 0, 5, 10, 15, 20; fraction 0.625
  // gives target 12.5, lower 2, within 0.5 and param 1.25, so segment 1 at t = 0.25.
  const float target = fraction * total;
  // The sample interval holding the target length.
  const auto it = std::upper_bound(m_Lengths.begin(), m_Lengths.end(), target);
  const std::size_t upper = std::min<std::size_t>(static_cast<std::size_t>(it - m_Lengths.begin()), m_Lengths.size() - 1);
  // Cannot wrap below 0: the table starts with 0 and target is not negative, so upper is at least
  // 1.
  const std::size_t lower = upper - 1;
  const float span = m_Lengths[upper] - m_Lengths[lower];
  const float within = span > 0 ? (target - m_Lengths[lower]) / span : 0;
  const float param = (static_cast<float>(lower) + within) / static_cast<float>(m_Resolution);
  std::size_t segment = static_cast<std::size_t>(param);
  if (segment >= m_Points.size() - 1) segment = m_Points.size() - 2;
  return SegmentPoint(segment, param - static_cast<float>(segment));
}

}  // namespace engine
