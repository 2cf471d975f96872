#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

// One rasterised glyph: where it sits in the atlas and how it is placed against the pen.
// A glyph without pixels (a space) has no page and only advances the pen.
struct AtlasGlyph {
  int page = -1;     // index into GlyphAtlas pages; -1 = nothing to draw
  int x = 0, y = 0;  // top-left of its pixels in the page
  int width = 0, height = 0;
  int offsetX = 0;  // its pixels' left edge, right of the pen
  int offsetY = 0;  // its pixels' top edge, below the line's top
  int advance = 0;  // how far the pen moves after it
};

// The glyphs labels draw, rasterised once per (face, pixel size, outline width) by SDL_ttf
// into shared pages of white premultiplied coverage that are tinted by vertex colour, so
// every label on a page batches into one draw call and a changing text only rasterises the
// glyphs it has not shown before. Pages are added when one fills; past `maxPages` the atlas
// starts over (the generation changes, and labels look their glyphs up again), which bounds
// its memory. A page is `pageSize` wide and grows in height up to `pageSize`, so texture
// coordinates come from the page's current size. A page keeps its coverage at one byte a
// pixel and rebuilds the texture's pixels from it, so once a renderer's driver holds the
// upload the page's four-byte copy is let go. Process-wide through Shared(); main thread only.
class GlyphAtlas {
public:
  // The atlas labels use.
  static GlyphAtlas& Shared();

  explicit GlyphAtlas(int pageSize = 1024, std::size_t maxPages = 8);

  // The glyph of `cp` in the bold or regular face at `pixelSize` with an outline of `outline`
  // pixels (0 = the fill), rasterising it on first use; null when no font is available.
  const AtlasGlyph* Find(bool bold, int pixelSize, int outline, char32_t cp);
  // The page texture with index `page`.
  const std::shared_ptr<Texture>& GetPage(int page) const { return m_Pages.at(static_cast<std::size_t>(page)).texture; }
  std::size_t GetPageCount() const { return m_Pages.size(); }
  // The largest side of a page.
  int GetPageSize() const { return m_PageSize; }
  // Glyphs rasterised since the atlas was made (never reset; benchmarks and tests diff it).
  std::size_t GetRasterizeCount() const { return m_Rasterized; }
  std::size_t GetGlyphCount() const { return m_Glyphs.size(); }
  // Changes whenever the atlas starts over; a label holding glyph positions of an older
  // generation must look them up again.
  std::uint32_t GetGeneration() const { return m_Generation; }
  // Changes whenever a page grows or the atlas starts over: texture coordinates worked out
  // against the sizes before (quads already in a draw list) no longer fit their page.
  std::uint32_t GetLayoutVersion() const { return m_LayoutVersion; }
  // Drops every glyph and page (fonts changed, or tests).
  void Clear();

private:
  struct Shelf {
    int y = 0, height = 0, x = 0;
  };
  struct Page {
    std::shared_ptr<Texture> texture;
    // The glyphs' coverage, one byte a pixel, the texture's width by its current height; the
    // texture's pixels are white premultiplied by it. Shared with the texture's source.
    std::shared_ptr<std::vector<std::uint8_t>> coverage;
    std::vector<Shelf> shelves;
    int used = 0;  // rows taken by shelves from the top
  };
  // Gives the page's texture the function that rebuilds its pixels from the coverage.
  void SetPageSource(Page& page) const;
  bool Place(int width, int height, int* page, int* x, int* y);
  bool PlaceIn(Page& page, int width, int height, int* x, int* y);

  int m_PageSize;
  std::size_t m_MaxPages;
  std::vector<Page> m_Pages;
  std::unordered_map<std::uint64_t, AtlasGlyph> m_Glyphs;
  std::size_t m_Rasterized = 0;
  std::uint32_t m_Generation = 1;
  std::uint32_t m_LayoutVersion = 1;
};

}  // namespace engine
