#pragma once

#include <string>

namespace engine {

// Everything that decides how a block of text lays out. Sizes are in pixels of the screen,
// not canvas units.
struct TextStyle {
  std::string text;
  int pixelSize = 32;
  bool bold = false;
  int wrapWidth = 0;      // lines break to fit this many pixels; 0 = only at '\n'
  float lineSpacing = 1;  // multiple of the font's line height
  int align = 0;          // lines within the block: 0 left, 1 centre, 2 right
  int padding = 0;        // the outline's width in pixels, drawn around the block

  bool operator==(const TextStyle&) const = default;
};

// The size of a laid-out block of text, without its outline.
struct TextMetrics {
  int blockWidth = 0;
  int blockHeight = 0;
  int padding = 0;
  int lineCount = 0;
  int lineHeight = 0;  // distance between baselines, spacing applied
};

}  // namespace engine
