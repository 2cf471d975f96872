#include "engine/render/FrameChangeTracker.h"

#include <cstring>

namespace engine {
namespace {

// Vertices compare by their bytes: a bit-identical vertex draws identically.
static_assert(sizeof(Vertex) == 2 * sizeof(Vec2) + 4, "Vertex must have no padding to compare by bytes");

bool SameVertices(const std::vector<Vertex>& a, const std::vector<Vertex>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Vertex)) == 0);
}

}  // namespace

FrameChangeTracker::Command FrameChangeTracker::Describe(const DrawCommand& c) {
  Command out;
  if (c.texture != nullptr) {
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

bool FrameChangeTracker::Differs(const DrawList& list, Color clear, int width, int height) const {
  if (!m_Valid || width != m_Width || height != m_Height) return true;
  if (!(clear == m_Clear)) return true;
  const auto& commands = list.GetCommands();
  if (commands.size() != m_Commands.size()) return true;
  for (std::size_t i = 0; i < commands.size(); ++i)
    if (!(Describe(commands[i]) == m_Commands[i])) return true;
  if (list.GetIndices() != m_Indices) return true;
  return !SameVertices(list.GetVertices(), m_Vertices);
}

void FrameChangeTracker::Remember(const DrawList& list, Color clear, int width, int height) {
  m_Valid = true;
  m_Clear = clear;
  m_Width = width;
  m_Height = height;
  m_Vertices = list.GetVertices();
  m_Indices = list.GetIndices();
  m_Commands.clear();
  m_Commands.reserve(list.GetCommands().size());
  for (const DrawCommand& c : list.GetCommands()) m_Commands.push_back(Describe(c));
}

}  // namespace engine
