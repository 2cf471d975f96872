/*
 * Walks, repairs and escapes UTF-8 text. Next is the one decoding step that Decode,
 * CountCodePoints and ByteOffset loop over, so the three agree on where each code point starts,
 * even in malformed text. The repairing functions go through utfcpp directly, while EscapeForLog
 * relies on the hand-written check in SequenceAt.
 */
#include "engine/text/Utf8.h"

#include <utf8.h>

#include <cstdint>
#include <iterator>

namespace engine {

// Returns 0 at the end without moving. An encoded U+0000 also gives 0, so loops test the offset
// and not the result.
char32_t Utf8::Next(std::string_view text, std::size_t& offset) {
  if (offset >= text.size()) return 0;
  auto it = text.begin() + static_cast<std::ptrdiff_t>(offset);
  try {
    const char32_t cp = static_cast<char32_t>(utf8::next(it, text.end()));
    offset = static_cast<std::size_t>(it - text.begin());
    return cp;
  } catch (const utf8::exception&) {
    // A malformed byte stands for itself only, so the rest still decodes.
    ++offset;
    return 0xFFFD;
  }
}

std::vector<CodePoint> Utf8::Decode(std::string_view text) {
  std::vector<CodePoint> out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    // The start is saved first because Next moves i, by at least one byte, which also ends the
    // loop.
    out.push_back({Next(text, i), start});
  }
  return out;
}

void Utf8::Append(std::string& out, char32_t cp) {
  // utf8::append throws on surrogates and on values above U+10FFFF, so they are swapped
  // beforehand.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  utf8::append(static_cast<std::uint32_t>(cp), std::back_inserter(out));
}

std::string Utf8::Sanitize(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // One U+FFFD can stand for several bytes of a broken sequence, so the count may differ from
  // Decode's on the same input.
  utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(out));
  return out;
}

std::string Utf8::StripMalformed(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  auto it = text.begin();
  while (it != text.end()) {
    const auto bad = utf8::find_invalid(it, text.end());
    out.append(it, bad);
    if (bad == text.end()) break;
    // Skips one bad byte and searches again: "a", 0xFF, "b" becomes "ab".
    it = bad + 1;
  }
  return out;
}

std::size_t Utf8::CountCodePoints(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); ++n) Next(text, i);
  return n;
}

std::size_t Utf8::ByteOffset(std::string_view text, std::size_t index) {
  std::size_t i = 0;
  for (std::size_t n = 0; n < index && i < text.size(); ++n) Next(text, i);
  return i;
}

// The index must lie inside the string; it is read unchecked.
std::size_t Utf8::SequenceAt(std::string_view s, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  if (c < 0x80) return 1;
  std::size_t n = 0;
  unsigned cp = 0;
  // 0xC0 and 0xC1 could start nothing but overlong forms, and bytes above 0xF4 would pass
  // U+10FFFF.
  if (c >= 0xC2 && c <= 0xDF)
    n = 2, cp = c & 0x1Fu;
  else if (c >= 0xE0 && c <= 0xEF)
    n = 3, cp = c & 0x0Fu;
  else if (c >= 0xF0 && c <= 0xF4)
    n = 4, cp = c & 0x07u;
  else
    return 0;
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0u) != 0x80u) return 0;
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (b(i + k) & 0x3Fu);
  }
  if ((n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

std::string Utf8::EscapeForLog(std::string_view bytes, std::size_t limit) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  std::size_t i = 0;
  // The limit counts input bytes, not output. A sequence that would cross it is escaped byte by
  // byte up to the limit: with a limit of 4, a three-byte character at index 2 gives two \xNN
  // escapes and then the dots.
  while (i < bytes.size() && i < limit) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c == '\\') {
      out += "\\\\";
      ++i;
    } else if (c == '"') {
      out += "\\\"";
      ++i;
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
      ++i;
    } else if (const std::size_t n = c >= 0x80 ? SequenceAt(bytes, i) : 0; n > 1 && i + n <= limit) {
      out.append(bytes.substr(i, n));
      i += n;
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
      ++i;
    }
  }
  if (i < bytes.size()) out += "...";
  return out;
}

}  // namespace engine
