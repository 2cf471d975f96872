#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

ClipRect ClipRect::Intersect(const ClipRect& a, const ClipRect& b) {
  if (!a.enabled) return b;
  if (!b.enabled) return a;
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {true, x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void DrawList::Clear() {
  m_Vertices.clear();
  m_Indices.clear();
  m_Commands.clear();
}

DrawCommand& DrawList::CommandFor(const std::shared_ptr<Texture>& texture, const ClipRect& clip) {
  if (m_Commands.empty() || m_Commands.back().texture != texture || m_Commands.back().clip != clip) {
    DrawCommand command;
    command.texture = texture;
    command.clip = clip;
    command.vertexOffset = static_cast<std::uint32_t>(m_Vertices.size());
    command.indexOffset = static_cast<std::uint32_t>(m_Indices.size());
    m_Commands.push_back(std::move(command));
  }
  return m_Commands.back();
}

std::uint32_t DrawList::Allocate(const std::shared_ptr<Texture>& texture, const ClipRect& clip, std::size_t vertexCount,
                                 std::size_t indexCount, std::span<Vertex>* vertices, std::span<std::uint32_t>* indices) {
  DrawCommand& command = CommandFor(texture, clip);
  const std::size_t firstVertex = m_Vertices.size();
  const std::size_t firstIndex = m_Indices.size();
  const std::uint32_t base = command.vertexCount;
  m_Vertices.resize(firstVertex + vertexCount);
  m_Indices.resize(firstIndex + indexCount);
  command.vertexCount += static_cast<std::uint32_t>(vertexCount);
  command.indexCount += static_cast<std::uint32_t>(indexCount);
  *vertices = std::span<Vertex>(m_Vertices.data() + firstVertex, vertexCount);
  *indices = std::span<std::uint32_t>(m_Indices.data() + firstIndex, indexCount);
  return base;
}

void DrawList::AddTriangles(const std::shared_ptr<Texture>& texture, const ClipRect& clip, std::span<const Vertex> vertices,
                            std::span<const std::uint32_t> indices) {
  if (vertices.empty() || indices.empty() || clip.IsEmpty()) return;
  std::span<Vertex> v;
  std::span<std::uint32_t> idx;
  const std::uint32_t base = Allocate(texture, clip, vertices.size(), indices.size(), &v, &idx);
  std::copy(vertices.begin(), vertices.end(), v.begin());
  for (std::size_t i = 0; i < indices.size(); ++i) idx[i] = base + indices[i];
}

void DrawList::AddQuad(const std::shared_ptr<Texture>& texture, const ClipRect& clip, const Vertex (&corners)[4]) {
  static constexpr std::uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
  AddTriangles(texture, clip, corners, kQuad);
}

}  // namespace engine
