#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// UTF-8 by code point, for text fields: their caret, limits and deletions count characters,
// never bytes, so a Chinese character (three bytes) is one step of the caret.
class Utf8 {
public:
  // The text with every malformed sequence (stray continuation bytes, overlong forms,
  // surrogates, values past U+10FFFF, cut-off sequences) dropped.
  static std::string Sanitize(std::string_view text);
  // Number of code points of valid UTF-8 text.
  static std::size_t CountCodePoints(std::string_view text);
  // The byte offset of code point `index` (the text's size when `index` is past the end).
  static std::size_t ByteOffset(std::string_view text, std::size_t index);
  // Decodes the code point starting at byte `offset` of valid text and moves `offset` past it.
  static char32_t Next(std::string_view text, std::size_t& offset);
  // Appends the encoding of `codePoint` to `out`.
  static void Append(std::string& out, char32_t codePoint);
};

}  // namespace engine
