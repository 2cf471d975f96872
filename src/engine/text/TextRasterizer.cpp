/*
 * Turns styled text into a bitmap in two passes. Measure breaks the text into lines and derives
 * the block's size from font metrics; Rasterize calls it first, then renders each line with
 * SDL_ttf and copies the coverage into one bitmap at the aligned position. Both passes share the
 * line list and the TextMetrics that Measure fills, so what is drawn fits the size reported to
 * callers.
 */
#include "engine/text/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/text/FontLibrary.h"
#include "engine/text/LineBreaker.h"
#include "engine/text/Utf8.h"

namespace engine {

bool TextRasterizer::Measure(const TextStyle& style, TextMetrics* metrics, std::vector<std::string>* outLines) {
  *metrics = {};
  // Filled in before the font lookup, so the padding is set even when false is returned.
  metrics->padding = std::max(0, style.padding);
  TTF_Font* font = FontLibrary::Get(style.bold, style.pixelSize);
  if (font == nullptr) return false;
  const std::string text = Utf8::Sanitize(style.text);
  // A glyph without metrics counts as zero wide, so it never forces a break by itself.
  auto advance = [font](char32_t cp) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    if (TTF_GlyphMetrics32(font, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &adv) != 0) return 0.0f;
    return static_cast<float>(adv);
  };
  std::vector<std::string> lines = LineBreaker::Break(text, static_cast<float>(std::max(0, style.wrapWidth)), advance);
  const int fontHeight = TTF_FontHeight(font);
  // With a font skip of 40 and a spacing of 1.25 the lines are 50 pixels apart. The floor of 1
  // keeps lines advancing when the spacing is 0 or negative.
  const int skip = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(font) * std::max(0.0f, style.lineSpacing))));
  int width = 0;
  for (const std::string& line : lines) {
    int w = 0, h = 0;
    // SDL_ttf measures the whole line here, rather than the advances being summed as for breaking.
    if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) width = std::max(width, w);
  }
  const bool anyText = width > 0;
  metrics->lineCount = static_cast<int>(lines.size());
  metrics->lineHeight = skip;
  // Room for the padding on both sides is taken out of the limit. Text with no visible width gives
  // a block of 0 by 0, though its lines are still counted.
  metrics->blockWidth = anyText ? std::min(width, kMaxSide - 2 * metrics->padding) : 0;
  metrics->blockHeight =
      anyText ? std::min((metrics->lineCount - 1) * skip + fontHeight, kMaxSide - 2 * metrics->padding) : 0;
  if (outLines != nullptr) *outLines = std::move(lines);
  return true;
}

Bitmap TextRasterizer::Rasterize(const TextStyle& style, TextMetrics* metrics) {
  std::vector<std::string> lines;
  if (!Measure(style, metrics, &lines) || metrics->blockWidth <= 0) return {};
  const int pad = metrics->padding;
  TTF_Font* font = FontLibrary::Get(style.bold, style.pixelSize, style.stroke ? pad : 0);
  // Widths are taken from the font Measure used, since the outline would widen each line and shift
  // its alignment.
  TTF_Font* plain = FontLibrary::Get(style.bold, style.pixelSize);
  if (font == nullptr || plain == nullptr) return {};
  Bitmap out(metrics->TextureWidth(), metrics->TextureHeight());
  std::vector<std::uint8_t>& bytes = out.Bytes();
  const SDL_Color white{255, 255, 255, 255};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A blank line draws nothing but keeps its place, because y comes from the index.
    if (lines[i].empty()) continue;
    int lineWidth = 0, lineHeight = 0;
    TTF_SizeUTF8(plain, lines[i].c_str(), &lineWidth, &lineHeight);
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, lines[i].c_str(), white);
    if (glyphs == nullptr) continue;
    // In a block 200 wide, a line of 120 starts 40 in when centred and 80 in when right-aligned,
    // plus the padding.
    int x = pad + (metrics->blockWidth - lineWidth) * std::clamp(style.align, 0, 2) / 2;
    int y = pad + static_cast<int>(i) * metrics->lineHeight;
    // The outlined glyphs are `pad` larger on every side.
    if (style.stroke) {
      x -= pad;
      y -= pad;
    }
    SDL_LockSurface(glyphs);
    const auto* src = static_cast<const std::uint8_t*>(glyphs->pixels);
    const SDL_PixelFormat* format = glyphs->format;
    for (int sy = 0; sy < glyphs->h; ++sy) {
      const int dy = y + sy;
      if (dy < 0 || dy >= out.GetHeight()) continue;
      const auto* row = reinterpret_cast<const Uint32*>(src + static_cast<std::ptrdiff_t>(sy) * glyphs->pitch);
      for (int sx = 0; sx < glyphs->w; ++sx) {
        const int dx = x + sx;
        if (dx < 0 || dx >= out.GetWidth()) continue;
        // Blended surfaces have 32-bit pixels, so a row can be read as Uint32 and the coverage
        // taken from the alpha bits.
        const auto a = static_cast<std::uint8_t>((row[sx] & format->Amask) >> format->Ashift);
        if (a == 0) continue;
        std::uint8_t* p = bytes.data() + (static_cast<std::size_t>(dy) * static_cast<std::size_t>(out.GetWidth()) +
                                          static_cast<std::size_t>(dx)) * 4;
        // Lines closer than their height overlap; keep the stronger coverage.
        const std::uint8_t v = std::max(p[3], a);
        // Premultiplied white has colour channels equal to its alpha.
        p[0] = p[1] = p[2] = p[3] = v;
      }
    }
    SDL_UnlockSurface(glyphs);
    SDL_FreeSurface(glyphs);
  }
  return out;
}

}  // namespace engine
