#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

// Everything that decides how a block of text rasterises; the text cache's key. Sizes are
// in pixels of the picture made, not canvas units.
struct TextStyle {
  std::string text;
  int pixelSize = 32;
  bool bold = false;
  int wrapWidth = 0;        // lines break to fit this many pixels; 0 = only at '\n'
  float lineSpacing = 1;    // multiple of the font's line height
  int align = 0;            // lines within the block: 0 left, 1 centre, 2 right
  int padding = 0;          // free pixels around the block (room for an outline)
  bool stroke = false;      // the outline of width `padding` instead of the fill

  bool operator==(const TextStyle&) const = default;
};

// The size of a rasterised block: the text itself (block) and the picture (block + padding).
struct TextMetrics {
  int blockWidth = 0;
  int blockHeight = 0;
  int padding = 0;
  int lineCount = 0;
  int lineHeight = 0;  // distance between baselines, spacing applied
  int TextureWidth() const { return blockWidth > 0 ? blockWidth + 2 * padding : 0; }
  int TextureHeight() const { return blockHeight > 0 ? blockHeight + 2 * padding : 0; }
};

// Hashes a TextStyle for the cache.
struct TextStyleHash {
  std::size_t operator()(const TextStyle& s) const {
    std::size_t h = std::hash<std::string>()(s.text);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(static_cast<std::size_t>(s.pixelSize));
    mix(static_cast<std::size_t>(s.bold));
    mix(static_cast<std::size_t>(s.wrapWidth));
    mix(std::hash<float>()(s.lineSpacing));
    mix(static_cast<std::size_t>(s.align));
    mix(static_cast<std::size_t>(s.padding));
    mix(static_cast<std::size_t>(s.stroke));
    return h;
  }
};

}  // namespace engine
