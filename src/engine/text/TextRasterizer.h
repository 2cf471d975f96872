#pragma once

#include <string>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/text/TextStyle.h"

namespace engine {

// Lays out and rasterises text through SDL_ttf: white glyphs (premultiplied), lines broken
// by LineBreaker and aligned within the block, to be tinted by vertex colour when drawn.
class TextRasterizer {
public:
  // The largest picture side made; longer text is cut off at the bottom or right.
  static constexpr int kMaxSide = 8192;

  // The lines and size of `style` without rasterising; false when no font is available.
  static bool Measure(const TextStyle& style, TextMetrics* metrics, std::vector<std::string>* lines = nullptr);
  // Rasterises `style`; an empty bitmap for empty text or when no font is available.
  static Bitmap Rasterize(const TextStyle& style, TextMetrics* metrics);
};

}  // namespace engine
