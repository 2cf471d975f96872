/*
 * Turns a style into block metrics and, when asked, a pen position for each glyph. The text is
 * first broken into lines using the same glyph advances that then place the pens, so wrapping and
 * placement agree. Glyphs are laid from each line's own left edge, and shifted for alignment once
 * the widest line is known.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/FontLibrary.h"
#include "engine/text/LineBreaker.h"
#include "engine/text/Utf8.h"

namespace engine {
bool TextLayout::Measure(const TextStyle& style, TextMetrics* metrics, std::vector<LaidGlyph>* glyphs) {
  *metrics = {};
  metrics->padding = std::max(0, style.padding);
  if (glyphs != nullptr) glyphs->clear();
  const int size = std::max(1, style.pixelSize);
  const LineMetrics face = FontLibrary::Lines(style.bold, size);
  if (face.height <= 0) return false;
  auto box = [&style, size](char32_t cp) { return FontLibrary::Measure(style.bold, size, cp); };
  auto advance = [&box](char32_t cp) { return static_cast<float>(box(cp).advance); };
  const std::vector<std::string> lines = LineBreaker::Break(style.text, static_cast<float>(std::max(0, style.wrapWidth)), advance);
  const int fontHeight = face.height;
  const int skip = std::max(1, static_cast<int>(std::lround(static_cast<float>(face.lineSkip) * std::max(0.0f, style.lineSpacing))));

  // Each line's glyphs with pens from the line's left edge; a first glyph that reaches left
  // of its pen moves the line right so nothing is cut.
  struct Line {
    std::size_t first = 0, count = 0;
    int width = 0;
  };
  std::vector<Line> laid(lines.size());
  std::vector<LaidGlyph> all;
  int width = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    laid[i].first = all.size();
    int pen = 0, left = 0, right = 0;
    for (std::size_t at = 0; at < lines[i].size();) {
      const char32_t cp = Utf8::Next(lines[i], at);
      const GlyphBox glyph = box(cp);
      // With minx -2, maxx 9 and advance 10, a lone glyph gives left -2 and right 10; its pen then
      // moves to 2 and the line is 12 wide.
      left = std::min(left, pen + glyph.minx);
      right = std::max(right, pen + std::max(glyph.maxx, glyph.advance));
      all.push_back({cp, pen, static_cast<int>(i) * skip});
      pen += glyph.advance;
    }
    laid[i].count = all.size() - laid[i].first;
    for (std::size_t k = laid[i].first; k < all.size(); ++k) all[k].x -= left;
    laid[i].width = laid[i].count > 0 ? right - left : 0;
    width = std::max(width, laid[i].width);
  }
  const bool anyText = width > 0;
  metrics->lineCount = static_cast<int>(lines.size());
  metrics->lineHeight = skip;
  metrics->blockWidth = anyText ? width : 0;
  // The last line takes the full font height, not the skip: three lines at skip 20 and height 24
  // make 64.
  metrics->blockHeight = anyText ? (metrics->lineCount - 1) * skip + fontHeight : 0;
  if (glyphs != nullptr && anyText) {
    const int align = std::clamp(style.align, 0, 2);
    for (const Line& line : laid) {
      // Align 0, 1 and 2 give none, half or all of the spare width: 40 spare pixels shift the line
      // by 0, 20 or 40.
      const int shift = (width - line.width) * align / 2;
      for (std::size_t k = line.first; k < line.first + line.count; ++k) all[k].x += shift;
    }
    *glyphs = std::move(all);
  }
  return true;
}

}  // namespace engine
