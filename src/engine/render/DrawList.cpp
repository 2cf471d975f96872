/*
 * Collects triangles into batches of equal texture and clip, moving an addition back into an
 * earlier batch only when no batch in between covers it. Each batch keeps the boxes of its pieces
 * for that test. AddTriangles measures its box at once, whereas Allocate hands out spans to be
 * filled later, so that box stays pending until FoldPending runs at the next addition or Barrier.
 * The getters flatten the batches, in order, into single vertex, index and command arrays, rebuilt
 * only after a change.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {
namespace {

bool IsEmpty(float x0, float x1) { return x0 > x1; }

// The comparisons are strict, so boxes that merely share an edge don't overlap and rows stacked
// edge to edge don't block joining.
bool Overlap(float ax0, float ay0, float ax1, float ay1, float bx0, float by0, float bx1, float by1) {
  return ax0 < bx1 && bx0 < ax1 && ay0 < by1 && by0 < ay1;
}

float Area(float x0, float y0, float x1, float y1) { return (x1 - x0) * (y1 - y0); }

}  // namespace

ClipRect ClipRect::Intersect(const ClipRect& a, const ClipRect& b) {
  if (!a.enabled) return b;
  if (!b.enabled) return a;
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Spans 0..10 and 20..30 give x0 = 20 and x1 = 10; the clamp turns that into width 0 with
  // enabled still true, which IsEmpty reports.
  return {true, x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void DrawList::Clear() {
  for (std::size_t i = 0; i < m_BatchCount; ++i) {
    Batch& b = m_Batches[i];
    // Dropping the reference keeps an idle batch from holding its texture alive; the vectors below
    // are emptied but keep their capacity.
    b.texture.reset();
    b.vertices.clear();
    b.indices.clear();
    b.pieces.clear();
  }
  m_BatchCount = 0;
  m_Barrier = 0;
  m_HasPending = false;
  m_Vertices.clear();
  m_Indices.clear();
  m_Commands.clear();
  m_Flat = true;
}

DrawList::Batch& DrawList::NewBatch(const std::shared_ptr<Texture>& texture, const ClipRect& clip) {
  // Growing m_Batches can move every batch, so a Batch pointer or reference taken earlier must not
  // be used after this call.
  if (m_BatchCount == m_Batches.size()) m_Batches.emplace_back();
  Batch& b = m_Batches[m_BatchCount++];
  b.texture = texture;
  b.clip = clip;
  // The default box has x1 = -1 below x0 = 0, which counts as empty, so the first piece replaces
  // it instead of being merged with the origin.
  b.bounds = {};
  return b;
}

void DrawList::AddPiece(Batch& batch, const Box& box) {
  if (IsEmpty(box.x0, box.x1)) return;
  Box& all = batch.bounds;
  if (IsEmpty(all.x0, all.x1)) {
    all = box;
  } else {
    all = {std::min(all.x0, box.x0), std::min(all.y0, box.y0), std::max(all.x1, box.x1), std::max(all.y1, box.y1)};
  }
  if (!batch.pieces.empty()) {
    // The next glyph of a line (or anything hugging the last piece) widens that piece.
    Box& last = batch.pieces.back();
    const Box joined{std::min(last.x0, box.x0), std::min(last.y0, box.y0), std::max(last.x1, box.x1), std::max(last.y1, box.y1)};
    const float apart = Area(last.x0, last.y0, last.x1, last.y1) + Area(box.x0, box.y0, box.x1, box.y1);
    // Joins only when little empty space is swallowed. Two 10 × 10 boxes 2 pixels apart join to
    // 220 against a limit of 200 × 1.25 + 1 = 251; 10 pixels apart they would make 300 and stay
    // separate.
    if (Area(joined.x0, joined.y0, joined.x1, joined.y1) <= apart * 1.25f + 1.0f) {
      last = joined;
      return;
    }
  }
  batch.pieces.push_back(box);
}

bool DrawList::Covers(const Batch& batch, const Box& box) {
  const Box& all = batch.bounds;
  // The box around the whole batch rejects distant geometry without walking the pieces.
  if (IsEmpty(all.x0, all.x1) || !Overlap(all.x0, all.y0, all.x1, all.y1, box.x0, box.y0, box.x1, box.y1)) return false;
  for (const Box& p : batch.pieces)
    if (Overlap(p.x0, p.y0, p.x1, p.y1, box.x0, box.y0, box.x1, box.y1)) return true;
  return false;
}

void DrawList::FoldPending() {
  if (!m_HasPending) return;
  m_HasPending = false;
  Batch& b = m_Batches[m_PendingBatch];
  // Starts inverted so that the first vertex sets all four sides; with no vertices it stays empty
  // and AddPiece ignores it.
  Box box{1e30f, 1e30f, -1e30f, -1e30f};
  for (std::size_t i = m_PendingFrom; i < b.vertices.size(); ++i) {
    const Vec2 p = b.vertices[i].position;
    box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x), std::max(box.y1, p.y)};
  }
  AddPiece(b, box);
}

DrawList::Batch* DrawList::FindBatch(const std::shared_ptr<Texture>& texture, const ClipRect& clip, const Box& box) {
  // With 20 batches and a barrier at 2 the search ends at batch 4; a barrier at 10 would end it
  // there instead.
  const std::size_t stop = std::max(m_Barrier, m_BatchCount > kLookBack ? m_BatchCount - kLookBack : std::size_t{0});
  for (std::size_t j = m_BatchCount; j-- > stop;) {
    Batch& b = m_Batches[j];
    // Tested before Covers because new triangles go after this batch's own, so overlapping them
    // keeps the draw order.
    if (b.texture == texture && b.clip == clip) return &b;
    // Joining anything older would draw the new geometry under this batch's.
    if (Covers(b, box)) break;
  }
  return nullptr;
}

std::uint32_t DrawList::Allocate(const std::shared_ptr<Texture>& texture, const ClipRect& clip, std::size_t vertexCount,
                                 std::size_t indexCount, std::span<Vertex>* vertices, std::span<std::uint32_t>* indices) {
  FoldPending();
  // Flatten copies the batches, so the spans handed out below must be filled before a getter runs.
  m_Flat = false;
  // Only the newest batch past the barrier qualifies: without a box there is no way to tell
  // whether an older one is covered.
  Batch* b = m_BatchCount > m_Barrier && m_Batches[m_BatchCount - 1].texture == texture && m_Batches[m_BatchCount - 1].clip == clip
                 ? &m_Batches[m_BatchCount - 1]
                 : &NewBatch(texture, clip);
  const std::size_t firstVertex = b->vertices.size();
  const std::size_t firstIndex = b->indices.size();
  b->vertices.resize(firstVertex + vertexCount);
  b->indices.resize(firstIndex + indexCount);
  m_HasPending = true;
  m_PendingBatch = static_cast<std::size_t>(b - m_Batches.data());
  m_PendingFrom = firstVertex;
  *vertices = std::span<Vertex>(b->vertices.data() + firstVertex, vertexCount);
  *indices = std::span<std::uint32_t>(b->indices.data() + firstIndex, indexCount);
  return static_cast<std::uint32_t>(firstVertex);
}

void DrawList::Barrier() {
  FoldPending();
  m_Barrier = m_BatchCount;
}

void DrawList::AddTriangles(const std::shared_ptr<Texture>& texture, const ClipRect& clip, std::span<const Vertex> vertices,
                            std::span<const std::uint32_t> indices) {
  if (vertices.empty() || indices.empty() || clip.IsEmpty()) return;
  // Must come before FindBatch, or Covers would miss vertices written through the last Allocate
  // and the new geometry could slip beneath them.
  FoldPending();
  m_Flat = false;
  Box box{1e30f, 1e30f, -1e30f, -1e30f};
  for (const Vertex& v : vertices)
    box = {std::min(box.x0, v.position.x), std::min(box.y0, v.position.y), std::max(box.x1, v.position.x), std::max(box.y1, v.position.y)};
  Batch* b = FindBatch(texture, clip, box);
  if (b == nullptr) b = &NewBatch(texture, clip);
  AddPiece(*b, box);
  const auto base = static_cast<std::uint32_t>(b->vertices.size());
  b->vertices.insert(b->vertices.end(), vertices.begin(), vertices.end());
  const std::size_t firstIndex = b->indices.size();
  b->indices.resize(firstIndex + indices.size());
  for (std::size_t i = 0; i < indices.size(); ++i) b->indices[firstIndex + i] = base + indices[i];
}

void DrawList::AddQuad(const std::shared_ptr<Texture>& texture, const ClipRect& clip, const Vertex (&corners)[4]) {
  static constexpr std::uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
  AddTriangles(texture, clip, corners, kQuad);
}

void DrawList::Flatten() const {
  if (m_Flat) return;
  m_Flat = true;
  m_Vertices.clear();
  m_Indices.clear();
  m_Commands.clear();
  for (std::size_t i = 0; i < m_BatchCount; ++i) {
    const Batch& b = m_Batches[i];
    // Allocate with a zero index count can leave a batch that draws nothing; it gets no command.
    if (b.indices.empty()) continue;
    DrawCommand command;
    command.texture = b.texture;
    command.clip = b.clip;
    command.vertexOffset = static_cast<std::uint32_t>(m_Vertices.size());
    command.vertexCount = static_cast<std::uint32_t>(b.vertices.size());
    command.indexOffset = static_cast<std::uint32_t>(m_Indices.size());
    command.indexCount = static_cast<std::uint32_t>(b.indices.size());
    m_Vertices.insert(m_Vertices.end(), b.vertices.begin(), b.vertices.end());
    // Indices are copied unchanged because they count from the batch's first vertex, which
    // vertexOffset locates.
    m_Indices.insert(m_Indices.end(), b.indices.begin(), b.indices.end());
    m_Commands.push_back(std::move(command));
  }
}

const std::vector<Vertex>& DrawList::GetVertices() const {
  Flatten();
  return m_Vertices;
}

const std::vector<std::uint32_t>& DrawList::GetIndices() const {
  Flatten();
  return m_Indices;
}

const std::vector<DrawCommand>& DrawList::GetCommands() const {
  Flatten();
  return m_Commands;
}

}  // namespace engine
