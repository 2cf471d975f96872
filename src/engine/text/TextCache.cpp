/*
 * Finds rasterised text by style through a map into a list ordered by last use. A miss rasterises
 * the text, puts it at the front and then evicts from the back until both budgets hold. The list,
 * the map and the byte total change together.
 */
#include "engine/text/TextCache.h"

#include "engine/text/TextRasterizer.h"

namespace engine {

TextCache& TextCache::Shared() {
  static TextCache cache;
  return cache;
}

TextImage TextCache::Get(const TextStyle& style) {
  if (auto it = m_Map.find(style); it != m_Map.end()) {
    ++m_Hits;
    // Splicing relinks the node without moving it, so the iterators in the map stay valid.
    if (it->second != m_Lru.begin()) m_Lru.splice(m_Lru.begin(), m_Lru, it->second);
    return it->second->image;
  }
  ++m_Misses;
  Entry entry;
  entry.style = style;
  Bitmap pixels = TextRasterizer::Rasterize(style, &entry.image.metrics);
  if (!pixels.IsEmpty()) {
    entry.bytes = pixels.Bytes().size();
    entry.image.texture = Texture::Create(std::move(pixels), AlphaMode::Premultiplied, "text");
  }
  m_Lru.push_front(std::move(entry));
  m_Map.emplace(style, m_Lru.begin());
  m_Bytes += m_Lru.front().bytes;
  // Copied before evicting, since an image bigger than the whole byte budget evicts its own entry
  // too.
  TextImage result = m_Lru.front().image;
  Evict();
  return result;
}

TextMetrics TextCache::Measure(const TextStyle& style) {
  if (auto it = m_Map.find(style); it != m_Map.end()) return it->second->image.metrics;
  TextMetrics metrics;
  TextRasterizer::Measure(style, &metrics);
  return metrics;
}

void TextCache::SetCapacity(std::size_t maxBytes, std::size_t maxEntries) {
  m_MaxBytes = maxBytes;
  m_MaxEntries = maxEntries;
  Evict();
}

void TextCache::Evict() {
  while (!m_Lru.empty() && (m_Bytes > m_MaxBytes || m_Lru.size() > m_MaxEntries)) {
    m_Bytes -= m_Lru.back().bytes;
    m_Map.erase(m_Lru.back().style);
    m_Lru.pop_back();
  }
}

void TextCache::Clear() {
  m_Map.clear();
  m_Lru.clear();
  m_Bytes = 0;
}

}  // namespace engine
