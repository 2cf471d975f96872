#pragma once

#include <vector>

#include "engine/text/TextStyle.h"

namespace engine {

// One glyph of a laid-out block: its code point and its pen position in pixels from the
// block's top-left (x at the pen, y at the top of its line).
struct LaidGlyph {
  char32_t cp = 0;
  int x = 0;
  int y = 0;
};

// Lays text out in the font of its style (SDL_ttf metrics, nothing rasterised): lines
// broken by LineBreaker, each aligned within the block, pens advanced glyph by glyph.
class TextLayout {
public:
  // The size of `style`'s block and, when `glyphs` is given, where each of its glyphs goes;
  // false (and empty metrics) when no font is available.
  static bool Measure(const TextStyle& style, TextMetrics* metrics, std::vector<LaidGlyph>* glyphs = nullptr);
};

}  // namespace engine
