#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// One vertex in window pixels (y down) with an 8-bit colour and texture coordinates. The
// colour is already in the texture's alpha mode (premultiplied for premultiplied textures).
// The layout matches SDL's vertex so the SDL backend hands the array over without copying.
struct Vertex {
  Vec2 position;
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  Vec2 uv;
};

// A scissor rectangle in window pixels (x, y = top-left, y down); `enabled` false = no clip.
struct ClipRect {
  bool enabled = false;
  int x = 0, y = 0, width = 0, height = 0;

  constexpr bool operator==(const ClipRect&) const = default;
  // Whether the rectangle is enabled but covers no pixel (nothing under it can show).
  constexpr bool IsEmpty() const { return enabled && (width <= 0 || height <= 0); }
  // The overlap of two clips; a disabled clip is the whole window.
  static ClipRect Intersect(const ClipRect& a, const ClipRect& b);
};

// A run of triangles drawn with one texture (null = untextured) and one clip. Its vertices
// are one contiguous range of the list's vertices and its indices count from the range's start,
// so a backend can hand over just that range.
struct DrawCommand {
  std::shared_ptr<Texture> texture;
  ClipRect clip;
  std::uint32_t vertexOffset = 0;
  std::uint32_t vertexCount = 0;
  std::uint32_t indexOffset = 0;
  std::uint32_t indexCount = 0;
};

// The frame's geometry: vertices, indices (relative to their command) and commands in draw
// order. An addition joins the last command when it has the same texture and clip, or an
// earlier one with them when nothing drawn since overlaps the new geometry (so labels and
// row images interleaved down a list still make two runs, not one per row); a renderer
// issues one draw call per command. Built by the UI renderer each frame; owned by its caller.
class DrawList {
public:
  // How many commands back an addition may look for one to join.
  static constexpr std::size_t kLookBack = 16;

  // Forgets everything (keeps the allocations for the next frame).
  void Clear();
  // Appends triangles: `indices` count from the first of `vertices`.
  void AddTriangles(const std::shared_ptr<Texture>& texture, const ClipRect& clip, std::span<const Vertex> vertices,
                    std::span<const std::uint32_t> indices);
  // Starts a new drawing layer: nothing added from now on joins a command added before (so
  // all of it draws over all of that).
  void Barrier();
  // Appends a quad given as four corners in order (top-left, top-right, bottom-right, bottom-left).
  void AddQuad(const std::shared_ptr<Texture>& texture, const ClipRect& clip, const Vertex (&corners)[4]);
  // Reserves room for `vertexCount` more vertices and `indexCount` indices under a command
  // for this texture and clip (the last one, or a new one: the geometry is not known yet),
  // and returns the first new vertex's index relative to the command (what the caller adds
  // to its own indices); the caller writes into the returned spans before the next call
  // (the fast path for many quads).
  std::uint32_t Allocate(const std::shared_ptr<Texture>& texture, const ClipRect& clip, std::size_t vertexCount, std::size_t indexCount,
                         std::span<Vertex>* vertices, std::span<std::uint32_t>* indices);

  const std::vector<Vertex>& GetVertices() const;
  const std::vector<std::uint32_t>& GetIndices() const;
  const std::vector<DrawCommand>& GetCommands() const;

private:
  // A pixel box: x0, y0, x1, y1 (empty while x0 > x1).
  struct Box {
    float x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  };
  // A command while the list is built: its own geometry, the pixel box around all of it and
  // the boxes of its pieces (neighbouring pieces such as a line's glyphs share one), so an
  // addition far from every piece may be drawn before it.
  struct Batch {
    std::shared_ptr<Texture> texture;
    ClipRect clip;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    Box bounds;
    std::vector<Box> pieces;
  };
  Batch& NewBatch(const std::shared_ptr<Texture>& texture, const ClipRect& clip);
  Batch* FindBatch(const std::shared_ptr<Texture>& texture, const ClipRect& clip, const Box& box);
  static void AddPiece(Batch& batch, const Box& box);
  static bool Covers(const Batch& batch, const Box& box);
  void FoldPending();
  void Flatten() const;

  std::vector<Batch> m_Batches;  // the first m_BatchCount are in use; the rest keep their allocations
  std::size_t m_BatchCount = 0;
  // The first batch that later additions may join (Barrier).
  std::size_t m_Barrier = 0;
  // Vertices written through Allocate whose box is not yet in their batch's.
  std::size_t m_PendingBatch = 0, m_PendingFrom = 0;
  bool m_HasPending = false;

  mutable bool m_Flat = true;
  mutable std::vector<Vertex> m_Vertices;
  mutable std::vector<std::uint32_t> m_Indices;
  mutable std::vector<DrawCommand> m_Commands;
};

}  // namespace engine
