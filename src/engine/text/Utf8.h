#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One code point of a UTF-8 string and where its bytes start.
struct CodePoint {
  char32_t value = 0;
  std::size_t offset = 0;
};

// Small UTF-8 helpers for text layout. Malformed bytes decode as U+FFFD one byte at a time,
// so bad text still lays out instead of failing.
class Utf8 {
public:
  // The code points of `text` with their byte offsets.
  static std::vector<CodePoint> Decode(std::string_view text);
  // Appends the UTF-8 bytes of `cp` to `out`.
  static void Append(std::string& out, char32_t cp);
  // `text` with malformed sequences replaced by U+FFFD.
  static std::string Sanitize(std::string_view text);
};

}  // namespace engine
