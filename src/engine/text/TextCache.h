#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <unordered_map>

#include "engine/render/Texture.h"
#include "engine/text/TextStyle.h"

namespace engine {

// A rasterised block of text: its texture (null for empty text) and its metrics.
struct TextImage {
  std::shared_ptr<Texture> texture;
  TextMetrics metrics;
};

// Rasterised text by style, so each distinct text is rasterised once. Least recently used
// entries go when the cache holds more than its byte or entry budget; a label still holding
// an evicted texture keeps it alive until it lets go. Main thread only.
class TextCache {
public:
  // The cache labels use.
  static TextCache& Shared();

  explicit TextCache(std::size_t maxBytes = 64u << 20, std::size_t maxEntries = 1024)
      : m_MaxBytes(maxBytes), m_MaxEntries(maxEntries) {}

  // The rasterised text for `style`, rasterising it on a miss.
  TextImage Get(const TextStyle& style);
  // The metrics for `style` (from the cache when rasterised, else measured).
  TextMetrics Measure(const TextStyle& style);
  // Changes the budgets and evicts down to them.
  void SetCapacity(std::size_t maxBytes, std::size_t maxEntries);
  // Drops every entry.
  void Clear();

  std::size_t GetEntryCount() const { return m_Map.size(); }
  std::size_t GetBytes() const { return m_Bytes; }
  std::size_t GetHits() const { return m_Hits; }
  std::size_t GetMisses() const { return m_Misses; }

private:
  struct Entry {
    TextStyle style;
    TextImage image;
    std::size_t bytes = 0;
  };
  void Evict();

  std::size_t m_MaxBytes;
  std::size_t m_MaxEntries;
  std::size_t m_Bytes = 0;
  std::size_t m_Hits = 0;
  std::size_t m_Misses = 0;
  std::list<Entry> m_Lru;  // most recent first
  std::unordered_map<TextStyle, std::list<Entry>::iterator, TextStyleHash> m_Map;
};

}  // namespace engine
