#include "engine/text/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/text/FontLibrary.h"

namespace engine {
namespace {

// Transparent pixels kept around every glyph so filtering a scaled or rotated label never
// picks up its neighbour's coverage.
constexpr int kGutter = 1;

std::uint64_t Key(bool bold, int pixelSize, int outline, char32_t cp) {
  return static_cast<std::uint64_t>(cp & 0x1FFFFF) | (static_cast<std::uint64_t>(outline & 0x3FF) << 21) |
         (static_cast<std::uint64_t>(pixelSize & 0xFFFF) << 31) | (static_cast<std::uint64_t>(bold) << 47);
}

// The page's pixels: white, premultiplied by the coverage.
Bitmap Expand(const std::vector<std::uint8_t>& coverage, int width, int height) {
  Bitmap pixels(width, height);
  std::uint8_t* out = pixels.Bytes().data();
  const std::size_t count = std::min(coverage.size(), static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (std::size_t i = 0; i < count; ++i) std::memset(out + i * 4, coverage[i], 4);
  return pixels;
}

}  // namespace

void GlyphAtlas::SetPageSource(Page& page) const {
  const int width = m_PageSize, height = page.texture->GetHeight();
  page.texture->SetSource([coverage = page.coverage, width, height] { return Expand(*coverage, width, height); });
}

GlyphAtlas& GlyphAtlas::Shared() {
  static GlyphAtlas atlas;
  return atlas;
}

GlyphAtlas::GlyphAtlas(int pageSize, std::size_t maxPages)
    : m_PageSize(std::max(16, pageSize)), m_MaxPages(std::max<std::size_t>(1, maxPages)) {}

void GlyphAtlas::Clear() {
  m_Glyphs.clear();
  m_Pages.clear();
  ++m_Generation;
  ++m_LayoutVersion;
}

bool GlyphAtlas::PlaceIn(Page& page, int width, int height, int* x, int* y) {
  // The lowest shelf that takes the glyph without wasting much of its height.
  Shelf* best = nullptr;
  for (Shelf& shelf : page.shelves) {
    if (shelf.height < height || shelf.height > height + height / 3 + 2 || shelf.x + width > m_PageSize) continue;
    if (best == nullptr || shelf.height < best->height) best = &shelf;
  }
  if (best == nullptr) {
    if (page.used + height > m_PageSize || width > m_PageSize) return false;
    // A page starts a quarter tall (less to clear and upload for a first screen) and doubles
    // its height when a shelf no longer fits; its texture is then uploaded whole once.
    const int rows = page.texture->GetHeight();
    if (page.used + height > rows) {
      int grown = rows;
      while (page.used + height > grown) grown *= 2;
      grown = std::min(grown, m_PageSize);
      page.coverage->resize(static_cast<std::size_t>(m_PageSize) * static_cast<std::size_t>(grown), 0);
      page.texture->SetPixels(Expand(*page.coverage, m_PageSize, grown));
      SetPageSource(page);
      ++m_LayoutVersion;
    }
    page.shelves.push_back({page.used, height, 0});
    page.used += height;
    best = &page.shelves.back();
  }
  *x = best->x;
  *y = best->y;
  best->x += width;
  return true;
}

bool GlyphAtlas::Place(int width, int height, int* page, int* x, int* y) {
  if (width > m_PageSize || height > m_PageSize) return false;
  for (std::size_t i = 0; i < m_Pages.size(); ++i) {
    if (PlaceIn(m_Pages[i], width, height, x, y)) {
      *page = static_cast<int>(i);
      return true;
    }
  }
  if (m_Pages.size() >= m_MaxPages) {
    Log::Info("Glyph atlas full (" + std::to_string(m_Pages.size()) + " pages); starting over");
    Clear();
  }
  Page fresh;
  const int rows = std::max(16, m_PageSize / 4);
  fresh.texture = Texture::Create(Bitmap(m_PageSize, rows), AlphaMode::Premultiplied, "glyph atlas " + std::to_string(m_Pages.size()));
  fresh.coverage = std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(m_PageSize) * static_cast<std::size_t>(rows), 0);
  SetPageSource(fresh);
  m_Pages.push_back(std::move(fresh));
  *page = static_cast<int>(m_Pages.size() - 1);
  return PlaceIn(m_Pages.back(), width, height, x, y);
}

const AtlasGlyph* GlyphAtlas::Find(bool bold, int pixelSize, int outline, char32_t cp) {
  pixelSize = std::clamp(pixelSize, 1, 0xFFFF);
  outline = std::clamp(outline, 0, 0x3FF);
  const std::uint64_t key = Key(bold, pixelSize, outline, cp);
  if (auto it = m_Glyphs.find(key); it != m_Glyphs.end()) return &it->second;

  const GlyphBox metrics = FontLibrary::Measure(bold, pixelSize, cp);
  TTF_Font* font = FontLibrary::Get(bold, pixelSize, outline);
  if (font == nullptr) return nullptr;
  AtlasGlyph glyph;
  glyph.advance = metrics.advance;
  const int minx = metrics.minx;

  ++m_Rasterized;
  SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255});
  if (surface != nullptr) {
    SDL_LockSurface(surface);
    const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
    const SDL_PixelFormat* format = surface->format;
    auto alpha = [&](int x, int y) {
      const auto* row = reinterpret_cast<const Uint32*>(pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch);
      return static_cast<std::uint8_t>((row[x] & format->Amask) >> format->Ashift);
    };
    // Only the covered pixels go into the atlas; the surface is a whole line tall.
    int x0 = surface->w, y0 = surface->h, x1 = 0, y1 = 0;
    for (int y = 0; y < surface->h; ++y)
      for (int x = 0; x < surface->w; ++x)
        if (alpha(x, y) != 0) {
          x0 = std::min(x0, x), x1 = std::max(x1, x + 1);
          y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
        }
    if (x0 < x1) {
      const int w = x1 - x0, h = y1 - y0;
      int page = -1, px = 0, py = 0;
      if (Place(w + 2 * kGutter, h + 2 * kGutter, &page, &px, &py)) {
        Bitmap cell(w, h);
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) {
            const std::uint8_t a = alpha(x0 + x, y0 + y);
            cell.Set(x, y, {a, a, a, a});
          }
        glyph.page = page;
        glyph.x = px + kGutter;
        glyph.y = py + kGutter;
        glyph.width = w;
        glyph.height = h;
        Page& target = m_Pages[static_cast<std::size_t>(page)];
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x)
            (*target.coverage)[static_cast<std::size_t>(glyph.y + y) * static_cast<std::size_t>(m_PageSize) +
                               static_cast<std::size_t>(glyph.x + x)] = alpha(x0 + x, y0 + y);
        // Written in place when the pixels are resident (else rebuilt from the coverage, which
        // already holds the glyph); the coverage still rebuilds them afterwards.
        target.texture->WritePixels(glyph.x, glyph.y, cell);
        SetPageSource(target);
      } else {
        Log::Warning("Glyph U+" + std::to_string(static_cast<unsigned>(cp)) + " at " + std::to_string(pixelSize) +
                     " px is larger than an atlas page; not drawn");
      }
      // SDL_ttf draws a lone glyph with its left edge at the pen, or further right by its
      // negative bearing; an outlined glyph grows by the outline on every side.
      glyph.offsetX = x0 - std::max(0, -minx) - outline;
      glyph.offsetY = y0 - outline;
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
  }
  return &m_Glyphs.emplace(key, glyph).first->second;
}

}  // namespace engine
