/*
 * Walks a draw list and passes its commands to the backend's DrawGeometry, and keeps a list of
 * live renderers so that a texture can be dropped from all of them at once. The partial-frame
 * calls fall back to the whole-frame ones unless a backend overrides them.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {
namespace {

// Built on first use, so a renderer constructed during static initialisation still finds it ready.
// Nothing here locks it.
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
    // Indices count from the command's own first vertex: with vertexOffset 100, index 2 means
    // vertex 102 of the list.
    DrawGeometry(command.texture.get(), vertices.subspan(command.vertexOffset, command.vertexCount),
                 std::span<const std::uint32_t>(indices.data() + command.indexOffset, command.indexCount), command.clip);
  }
}

void Renderer::BeginPartialFrame(Color clear, const ClipRect&) { BeginFrame(clear); }

void Renderer::PresentPart(std::span<const ClipRect>) { Present(); }

void Renderer::Submit(const DrawList& list, const ClipRect& area) {
  const std::span<const Vertex> vertices(list.GetVertices());
  const std::vector<std::uint32_t>& indices = list.GetIndices();
  for (const DrawCommand& command : list.GetCommands()) {
    // A command without vertices must stop here, because the bounds below start from range[0].
    if (command.indexCount == 0 || command.vertexCount == 0) continue;
    const ClipRect clip = ClipRect::Intersect(command.clip, area);
    if (clip.IsEmpty()) continue;
    const std::span<const Vertex> range = vertices.subspan(command.vertexOffset, command.vertexCount);
    float x0 = range[0].position.x, x1 = x0, y0 = range[0].position.y, y1 = y0;
    for (const Vertex& v : range) {
      x0 = std::min(x0, v.position.x);
      x1 = std::max(x1, v.position.x);
      // Geometry that only touches the clip's edge is still drawn: with clip.x 10 and width 20, a
      // command is skipped horizontally only when x1 < 10 or x0 > 30.
      y0 = std::min(y0, v.position.y);
      y1 = std::max(y1, v.position.y);
    }
    // NaN bounds fail every comparison and so are drawn, as a whole frame would.
    if (x1 < static_cast<float>(clip.x) || x0 > static_cast<float>(clip.x + clip.width) || y1 < static_cast<float>(clip.y) ||
        y0 > static_cast<float>(clip.y + clip.height))
      continue;
    DrawGeometry(command.texture.get(), range, std::span<const std::uint32_t>(indices.data() + command.indexOffset, command.indexCount),
                 clip);
  }
}

void Renderer::ForgetTextureEverywhere(std::uint64_t id) {
  // ForgetTexture must not create or destroy a renderer, which would change the list during this
  // loop.
  for (Renderer* r : LiveRenderers()) r->ForgetTexture(id);
}

}  // namespace engine
