#pragma once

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
// order. Consecutive additions with the same texture and clip extend the last command, so a
// renderer issues one draw call per run. Built by the UI renderer each frame; owned by its caller.
class DrawList {
public:
  // Forgets everything (keeps the allocations for the next frame).
  void Clear();
  // Appends triangles: `indices` count from the first of `vertices`.
  void AddTriangles(const std::shared_ptr<Texture>& texture, const ClipRect& clip, std::span<const Vertex> vertices,
                    std::span<const std::uint32_t> indices);
  // Appends a quad given as four corners in order (top-left, top-right, bottom-right, bottom-left).
  void AddQuad(const std::shared_ptr<Texture>& texture, const ClipRect& clip, const Vertex (&corners)[4]);
  // Reserves room for `vertexCount` more vertices and `indexCount` indices under a command
  // for this texture and clip, and returns the first new vertex's index relative to the
  // command (what the caller adds to its own indices); the caller writes into the returned
  // spans (the fast path for many quads).
  std::uint32_t Allocate(const std::shared_ptr<Texture>& texture, const ClipRect& clip, std::size_t vertexCount,
                         std::size_t indexCount, std::span<Vertex>* vertices, std::span<std::uint32_t>* indices);

  const std::vector<Vertex>& GetVertices() const { return m_Vertices; }
  const std::vector<std::uint32_t>& GetIndices() const { return m_Indices; }
  const std::vector<DrawCommand>& GetCommands() const { return m_Commands; }

private:
  DrawCommand& CommandFor(const std::shared_ptr<Texture>& texture, const ClipRect& clip);

  std::vector<Vertex> m_Vertices;
  std::vector<std::uint32_t> m_Indices;
  std::vector<DrawCommand> m_Commands;
};

}  // namespace engine
