#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Splits text into lines that fit a width. Lines break at '\n' and where the Unicode
// line-breaking rules (libunibreak, Chinese tailoring) allow: after spaces, between CJK
// characters, never before closing punctuation such as "，。！？" nor after opening
// brackets; a word wider than the line is split between characters.
class LineBreaker {
public:
  // The advance of one code point in pixels.
  using Advance = std::function<float(char32_t)>;

  // The lines of `text` (valid UTF-8) no wider than `maxWidth` (0 = no limit), without the
  // spaces at the breaks.
  static std::vector<std::string> Break(std::string_view text, float maxWidth, const Advance& advance);
  // Whether `cp` is a CJK ideograph, kana, hangul or full-width form.
  static bool IsCjk(char32_t cp);
};

}  // namespace engine
