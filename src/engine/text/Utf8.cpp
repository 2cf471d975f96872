#include "engine/text/Utf8.h"

#include <utf8.h>

#include <cstdint>
#include <iterator>

namespace engine {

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
    out.push_back({Next(text, i), start});
  }
  return out;
}

void Utf8::Append(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  utf8::append(static_cast<std::uint32_t>(cp), std::back_inserter(out));
}

std::string Utf8::Sanitize(std::string_view text) {
  std::string out;
  out.reserve(text.size());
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

}  // namespace engine
