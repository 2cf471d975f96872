/*
 * Pairs a texture with a pixel rectangle and border, and converts that rectangle to texture
 * coordinates on request. Load gives null when the texture cannot be loaded, whereas Create
 * accepts a null texture and still returns a sprite.
 */
#include "engine/render/Sprite.h"

#include <filesystem>

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect pixelRect, SpriteBorder border, std::string name) {
  auto sprite = std::make_shared<Sprite>();
  // A rectangle without area stands for the whole picture; Load relies on this.
  if (texture != nullptr && (pixelRect.width <= 0 || pixelRect.height <= 0))
    pixelRect = {0, 0, static_cast<float>(texture->GetSourceWidth()), static_cast<float>(texture->GetSourceHeight())};
  sprite->m_Texture = std::move(texture);
  sprite->m_PixelRect = pixelRect;
  sprite->m_Border = border;
  sprite->m_Name = std::move(name);
  return sprite;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path, SpriteBorder border, std::string name, float scale) {
  std::shared_ptr<Texture> texture = Texture::Load(path, scale);
  if (texture == nullptr) return nullptr;
  if (name.empty()) name = std::filesystem::path(path).stem().string();
  return Create(std::move(texture), {}, border, std::move(name));
}

void Sprite::GetUv(float* u0, float* v0, float* u1, float* v1) const {
  // Measured in the picture's source size, so a texture kept reduced maps the same way.
  const float w = m_Texture != nullptr ? static_cast<float>(m_Texture->GetSourceWidth()) : 1.0f;
  // For a source 200 pixels wide, a rectangle at x 50 with width 100 gives u from 0.25 to 0.75.
  // Without a texture the divisor is 1, so pixel values come out unchanged.
  const float h = m_Texture != nullptr ? static_cast<float>(m_Texture->GetSourceHeight()) : 1.0f;
  *u0 = m_PixelRect.x / w;
  *v0 = m_PixelRect.y / h;
  *u1 = m_PixelRect.XMax() / w;
  *v1 = m_PixelRect.YMax() / h;
}

}  // namespace engine
