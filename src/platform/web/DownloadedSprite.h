#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/http/PixelImage.h"

namespace meowt {

// A downloaded picture ready for a UI image: the whole texture, pivot at its centre, 100
// pixels per unit. Stands in for the engine's sprite type; WebRequestManager::
// CreateSpriteFromTexture2D is the one place that builds it.
struct DownloadedSprite {
  // The decoded picture (shared with caches that keep it for the run).
  std::shared_ptr<const engine::PixelImage> texture;
  // The part of the texture shown, in pixels: the whole of it.
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  // The pivot as a fraction of the size.
  engine::Vec2 pivot{0.5f, 0.5f};
  // Texture pixels per world unit.
  float pixelsPerUnit = 100.0f;
};

}  // namespace meowt
