/*
 * Turns drawing calls into counters and a list: BeginFrame empties the list, DrawGeometry appends
 * to it, and ReadPixels builds its picture from the stored clear colour alone. Upload records
 * outlive frames, so a texture counts again only after its version changes or it is forgotten.
 */
#include "engine/render/NullRenderer.h"

#include "engine/render/Texture.h"

namespace engine {

void NullRenderer::GetOutputSize(int* width, int* height) const {
  *width = m_Width;
  *height = m_Height;
}

void NullRenderer::BeginFrame(Color clear) {
  m_Clear = clear;
  m_Calls.clear();
  ++m_Frames;
}

void NullRenderer::DrawGeometry(const Texture* texture, std::span<const Vertex> /*vertices*/, std::span<const std::uint32_t> indices,
                                const ClipRect& clip) {
  if (texture != nullptr) UploadTexture(*texture);
  m_Calls.push_back({texture != nullptr ? texture->GetId() : 0, clip, indices.size()});
}

bool NullRenderer::ReadPixels(Bitmap* out) {
  // The cast truncates, so adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
  auto to8 = [](float v) { return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f); };
  *out = Bitmap(m_Width, m_Height, {to8(m_Clear.r), to8(m_Clear.g), to8(m_Clear.b), 255});
  return true;
}

bool NullRenderer::UploadTexture(const Texture& texture) {
  auto it = m_Uploaded.find(texture.GetId());
  if (it != m_Uploaded.end() && it->second == texture.GetVersion()) return true;
  m_Uploaded[texture.GetId()] = texture.GetVersion();
  ++m_UploadCount;
  return true;
}

}  // namespace engine
