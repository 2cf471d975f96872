/*
 * Walks and builds UTF-8 text one code point at a time. Decode is the strict check behind Sanitize
 * and Next, whereas CountCodePoints and ByteOffset only tell continuation bytes from the others,
 * so their results are meaningful only for valid text. Text of unknown origin therefore goes
 * through Sanitize before it is counted or indexed.
 */
#include "engine/input/Utf8.h"

namespace engine {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes one well-formed sequence at `i`; returns its length, or 0 when malformed.
std::size_t Decode(std::string_view s, std::size_t i, char32_t* out) {
  // The caller must make sure that `i` is inside the text, as this byte is read unchecked.
  const auto c0 = static_cast<unsigned char>(s[i]);
  std::size_t len = 0;
  char32_t cp = 0;
  char32_t min = 0;
  if (c0 < 0x80) {
    *out = c0;
    return 1;
  } else if ((c0 & 0xE0) == 0xC0) {
    len = 2, cp = c0 & 0x1F, min = 0x80;
  } else if ((c0 & 0xF0) == 0xE0) {
    len = 3, cp = c0 & 0x0F, min = 0x800;
  } else if ((c0 & 0xF8) == 0xF0) {
    len = 4, cp = c0 & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (i + len > s.size()) return 0;
  // Each continuation byte adds six bits. For E4 BD A0 the value goes from 0x4 to 0x13D to 0x4F60.
  for (std::size_t k = 1; k < len; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if (!IsContinuation(c)) return 0;
    cp = (cp << 6) | (c & 0x3F);
  }
  // `min` is the smallest value that needs this length, so C0 80, which decodes to 0 in two bytes,
  // is refused as overlong.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  *out = cp;
  return len;
}

}  // namespace

std::string Utf8::Sanitize(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const std::size_t len = Decode(text, i, &cp);
    if (len == 0) {
      // Skipping a single byte lets decoding resume at the next one: in E4 41 the cut-off E4 is
      // dropped and the letter A is kept.
      ++i;
      continue;
    }
    out.append(text.substr(i, len));
    i += len;
  }
  return out;
}

std::size_t Utf8::CountCodePoints(std::string_view text) {
  std::size_t n = 0;
  for (char c : text)
    if (!IsContinuation(static_cast<unsigned char>(c))) ++n;
  return n;
}

std::size_t Utf8::ByteOffset(std::string_view text, std::size_t index) {
  std::size_t i = 0;
  while (i < text.size() && index > 0) {
    ++i;
    while (i < text.size() && IsContinuation(static_cast<unsigned char>(text[i]))) ++i;
    --index;
  }
  return i;
}

char32_t Utf8::Next(std::string_view text, std::size_t& offset) {
  char32_t cp = 0;
  const std::size_t len = offset < text.size() ? Decode(text, offset, &cp) : 0;
  // The offset advances even on malformed input or at the end, so a loop over the text cannot get
  // stuck.
  offset += len > 0 ? len : 1;
  return len > 0 ? cp : 0xFFFD;
}

void Utf8::Append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // For example, 0xE9 becomes C3 A9: the top bits give 3 and the low six give 0x29.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace engine
