#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// Nine-slice borders in sprite pixels: left, bottom, right, top.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  constexpr bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
  constexpr bool operator==(const SpriteBorder&) const = default;
};

// A drawable piece of a texture: the texture (shared), a sub-rectangle in the texture's
// source pixels (x, y from its top-left corner, y down; see Texture::GetSourceWidth), 9-slice borders and a name.
// Images hold sprites through std::shared_ptr; a sprite keeps its texture alive.
class Sprite {
public:
  // A sprite covering `pixelRect` of `texture` (the whole texture when the rect is empty).
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect pixelRect = {}, SpriteBorder border = {},
                                        std::string name = {});
  // Loads a PNG into a new texture and wraps all of it; null (and a log line) on failure.
  // The texture may be kept reduced by `scale` (Texture::Load); the sprite's size, rectangle
  // and borders stay in the file's pixels.
  static std::shared_ptr<Sprite> Load(const std::string& path, SpriteBorder border = {}, std::string name = {}, float scale = 1.0f);

  const std::shared_ptr<Texture>& GetTexture() const { return m_Texture; }
  // The sub-rectangle in the texture's source pixels (top-left origin).
  const Rect& GetPixelRect() const { return m_PixelRect; }
  // The size in pixels.
  Vec2 GetSize() const { return {m_PixelRect.width, m_PixelRect.height}; }
  const SpriteBorder& GetBorder() const { return m_Border; }
  void SetBorder(SpriteBorder border) { m_Border = border; }
  const std::string& GetName() const { return m_Name; }
  // The sub-rectangle in texture coordinates: u0, v0 (top-left) and u1, v1 (bottom-right).
  void GetUv(float* u0, float* v0, float* u1, float* v1) const;

private:
  std::shared_ptr<Texture> m_Texture;
  Rect m_PixelRect;
  SpriteBorder m_Border;
  std::string m_Name;
};

}  // namespace engine
