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

// Small UTF-8 helpers for text layout and text fields, over utfcpp. Malformed bytes decode
// as U+FFFD one byte at a time, so bad text still lays out instead of failing.
class Utf8 {
public:
  // The code points of `text` with their byte offsets.
  static std::vector<CodePoint> Decode(std::string_view text);
  // Appends the UTF-8 bytes of `cp` to `out`.
  static void Append(std::string& out, char32_t cp);
  // `text` with malformed sequences replaced by U+FFFD.
  static std::string Sanitize(std::string_view text);
  // `text` with malformed bytes dropped (typed text).
  static std::string StripMalformed(std::string_view text);
  // Number of code points (a malformed byte counts as one).
  static std::size_t CountCodePoints(std::string_view text);
  // The byte offset of code point `index` (the size when past the end).
  static std::size_t ByteOffset(std::string_view text, std::size_t index);
  // Decodes the code point at `offset` and moves past it; U+FFFD for a malformed byte.
  static char32_t Next(std::string_view text, std::size_t& offset);
  // Length of the UTF-8 sequence that starts at `text[offset]` when it is a valid,
  // shortest-form encoding of a scalar value (1 for ASCII); 0 otherwise.
  static std::size_t SequenceAt(std::string_view text, std::size_t offset);
  // `bytes` for a log line: printable ASCII as is (the backslash and the double quote
  // escaped), valid UTF-8 beyond ASCII as is, every other byte as \xNN, cut after `limit`
  // bytes with "...".
  static std::string EscapeForLog(std::string_view bytes, std::size_t limit = 256);
};

}  // namespace engine
