#include "engine/render/Renderer.h"

#include <algorithm>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {
namespace {

std::vector<Renderer*>& LiveRenderers() {
  static std::vector<Renderer*> live;
  return live;
}

}  // namespace

Renderer::Renderer() { LiveRenderers().push_back(this); }

Renderer::~Renderer() {
  auto& live = LiveRenderers();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void Renderer::Submit(const DrawList& list) {
  const std::span<const Vertex> vertices(list.GetVertices());
  const std::vector<std::uint32_t>& indices = list.GetIndices();
  for (const DrawCommand& command : list.GetCommands()) {
    if (command.indexCount == 0 || command.clip.IsEmpty()) continue;
    DrawGeometry(command.texture.get(), vertices.subspan(command.vertexOffset, command.vertexCount),
                 std::span<const std::uint32_t>(indices.data() + command.indexOffset, command.indexCount), command.clip);
  }
}

void Renderer::ForgetTextureEverywhere(std::uint64_t id) {
  for (Renderer* r : LiveRenderers()) r->ForgetTexture(id);
}

}  // namespace engine
