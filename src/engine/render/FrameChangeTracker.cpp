/*
 * Keeps a copy of the last remembered frame and compares a new draw list with it. SameStructure
 * settles everything except vertex contents; if it holds, Differs needs one byte comparison, while
 * Compare goes on to find the changed triangles and gathers their boxes into damage rectangles.
 * Neither changes the tracker: only Remember replaces the reference frame and counts down the
 * settling, so it has to be called with each list that was actually drawn.
 */
#include "engine/render/FrameChangeTracker.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Vertices compare by their bytes: a bit-identical vertex draws identically.
static_assert(sizeof(Vertex) == 2 * sizeof(Vec2) + 4, "Vertex must have no padding to compare by bytes");

// Widened before multiplying, since a product such as 65536 × 65536 doesn't fit a 32-bit int.
long long Area(const ClipRect& r) { return static_cast<long long>(r.width) * r.height; }

ClipRect Union(const ClipRect& a, const ClipRect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {true, x0, y0, x1 - x0, y1 - y0};
}

// Whether two rectangles overlap or lie within `gap` pixels of each other.
bool Near(const ClipRect& a, const ClipRect& b, int gap) {
  return a.x <= b.x + b.width + gap && b.x <= a.x + a.width + gap && a.y <= b.y + b.height + gap && b.y <= a.y + a.height + gap;
}

// Adds `r` to the damage, merging it with every rectangle near it (neighbouring triangles
// of one moving object end up as one rectangle).
void AddDamage(std::vector<ClipRect>* damage, ClipRect r) {
  constexpr int kGap = 8;
  // Starts over after each merge because the grown rectangle may now be near one already passed.
  // Each merge removes an entry, so the loop ends.
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < damage->size(); ++i) {
      if (!Near((*damage)[i], r, kGap)) continue;
      r = Union((*damage)[i], r);
      (*damage)[i] = damage->back();
      damage->pop_back();
      merged = true;
      break;
    }
  }
  damage->push_back(r);
}

bool SameVertices(const std::vector<Vertex>& a, const std::vector<Vertex>& b) {
  // The empty check keeps memcmp from being given the null pointers that empty vectors may return.
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Vertex)) == 0);
}

}  // namespace

FrameChangeTracker::Command FrameChangeTracker::Describe(const DrawCommand& c) {
  Command out;
  if (c.texture != nullptr) {
    // Id and version stand in for the texture, so the remembered frame doesn't keep it alive and
    // new pixels in the same texture still show as a change.
    out.textureId = c.texture->GetId();
    out.textureVersion = c.texture->GetVersion();
  }
  out.clip = c.clip;
  out.vertexOffset = c.vertexOffset;
  out.vertexCount = c.vertexCount;
  out.indexOffset = c.indexOffset;
  out.indexCount = c.indexCount;
  return out;
}

bool FrameChangeTracker::SameStructure(const DrawList& list, Color clear, int width, int height) const {
  // These cheap tests come first, as GetCommands may have to flatten the list.
  if (!m_Valid || m_SettleLeft > 0 || width != m_Width || height != m_Height) return false;
  if (!(clear == m_Clear)) return false;
  const auto& commands = list.GetCommands();
  if (commands.size() != m_Commands.size()) return false;
  for (std::size_t i = 0; i < commands.size(); ++i)
    if (!(Describe(commands[i]) == m_Commands[i])) return false;
  // Only the number of vertices is compared here; their contents are left to the callers, and
  // equal counts let Compare walk both arrays with the same offsets.
  return list.GetIndices() == m_Indices && list.GetVertices().size() == m_Vertices.size();
}

bool FrameChangeTracker::Differs(const DrawList& list, Color clear, int width, int height) const {
  return !SameStructure(list, clear, width, height) || !SameVertices(list.GetVertices(), m_Vertices);
}

FrameChangeTracker::Change FrameChangeTracker::Compare(const DrawList& list, Color clear, int width, int height,
                                                       std::vector<ClipRect>* damage) const {
  damage->clear();
  if (!SameStructure(list, clear, width, height)) return Change::Whole;
  const std::vector<Vertex>& now = list.GetVertices();
  if (SameVertices(now, m_Vertices)) return Change::None;
  const ClipRect screen{true, 0, 0, width, height};
  for (const DrawCommand& command : list.GetCommands()) {
    const Vertex* a = now.data() + command.vertexOffset;
    const Vertex* b = m_Vertices.data() + command.vertexOffset;
    if (command.vertexCount == 0 || std::memcmp(a, b, command.vertexCount * sizeof(Vertex)) == 0) continue;
    // The remembered indices equal the new list's by now, so one set addresses both a and b,
    // counting from the command's first vertex.
    const std::uint32_t* idx = m_Indices.data() + command.indexOffset;
    for (std::uint32_t t = 0; t + 2 < command.indexCount; t += 3) {
      bool moved = false;
      for (int k = 0; k < 3 && !moved; ++k) moved = std::memcmp(&a[idx[t + k]], &b[idx[t + k]], sizeof(Vertex)) != 0;
      if (!moved) continue;
      // The triangle's old and new places both change; a pixel of slack covers edge rounding.
      float x0 = a[idx[t]].position.x, x1 = x0, y0 = a[idx[t]].position.y, y1 = y0;
      for (int k = 0; k < 3; ++k)
        for (const Vertex* v : {&a[idx[t + k]], &b[idx[t + k]]}) {
          x0 = std::min(x0, v->position.x);
          x1 = std::max(x1, v->position.x);
          y0 = std::min(y0, v->position.y);
          y1 = std::max(y1, v->position.y);
        }
      if (!(x0 == x0 && x1 == x1 && y0 == y0 && y1 == y1)) return Change::Whole;  // NaN
      // Clamping while still in float keeps the later casts to int in range, however far off
      // screen a triangle lies. For x from 10.3 to 20.6 the sides become 9 and 22, a width of 13.
      const float fx0 = std::max(std::floor(x0) - 1.0f, -1.0f), fy0 = std::max(std::floor(y0) - 1.0f, -1.0f);
      const float fx1 = std::min(std::ceil(x1) + 1.0f, static_cast<float>(width) + 1.0f);
      const float fy1 = std::min(std::ceil(y1) + 1.0f, static_cast<float>(height) + 1.0f);
      // A triangle wholly off screen, before and after, ends up with crossed sides here and adds
      // no damage.
      if (fx1 <= fx0 || fy1 <= fy0) continue;
      ClipRect r{true, static_cast<int>(fx0), static_cast<int>(fy0), static_cast<int>(fx1 - fx0), static_cast<int>(fy1 - fy0)};
      r = ClipRect::Intersect(ClipRect::Intersect(r, command.clip), screen);
      if (r.IsEmpty()) continue;
      AddDamage(damage, r);
    }
  }
  if (damage->empty()) return Change::None;  // everything that moved is clipped away
  while (damage->size() > kMaxDamageRects) {
    // Merge the last into its nearest neighbour until few enough remain.
    ClipRect last = damage->back();
    damage->pop_back();
    std::size_t best = 0;
    long long bestArea = -1;
    for (std::size_t i = 0; i < damage->size(); ++i) {
      // The cost is how much the candidate would grow by taking in the last rectangle, so the
      // merge that adds the least extra area to it wins.
      const long long area = Area(Union((*damage)[i], last)) - Area((*damage)[i]);
      if (bestArea < 0 || area < bestArea) {
        bestArea = area;
        best = i;
      }
    }
    (*damage)[best] = Union((*damage)[best], last);
  }
  long long covered = 0;
  for (const ClipRect& r : *damage) covered += Area(r);
  // Overlapping rectangles count twice, so the sum may overstate the damage, which only makes a
  // whole redraw come sooner. On 1000 × 800 the limit is 400000 pixels.
  if (covered * 2 > static_cast<long long>(width) * height) {
    damage->clear();
    return Change::Whole;
  }
  return Change::Part;
}

void FrameChangeTracker::Remember(const DrawList& list, Color clear, int width, int height) {
  // After NoteResize m_Valid is false, so the count drops from 30 to 29 in the other branch; a
  // size change first seen here sets 29 directly. Either way 30 frames are drawn whole, unless the
  // size changes again.
  if (m_Valid && (width != m_Width || height != m_Height))
    m_SettleLeft = kSettleFrames - 1;  // this frame is the first of them
  else if (m_SettleLeft > 0)
    --m_SettleLeft;
  m_Valid = true;
  m_Clear = clear;
  m_Width = width;
  m_Height = height;
  // Copies rather than references, because the list may be cleared and refilled before the next
  // comparison.
  m_Vertices = list.GetVertices();
  m_Indices = list.GetIndices();
  m_Commands.clear();
  m_Commands.reserve(list.GetCommands().size());
  for (const DrawCommand& c : list.GetCommands()) m_Commands.push_back(Describe(c));
}

}  // namespace engine
