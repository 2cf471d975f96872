/*
 * Turns response bytes into valid UTF-8 and shortens long texts for the log.
 */
#include "platform/web/WebText.h"

#include <utf8.h>

#include <iterator>

namespace Framework {

std::string DecodeBodyText(std::string_view bytes) {
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  std::string out;
  out.reserve(bytes.size());
  // Malformed sequences become U+FFFD, so the result can outgrow the reserved size.
  utf8::replace_invalid(bytes.begin(), bytes.end(), std::back_inserter(out));
  return out;
}

std::string BodyForLog(const std::string& text, std::size_t limit) {
  if (text.size() <= limit) return text;
  // With limit 4, "abc€" (6 bytes) steps back to 3 and gives "abc…(6 bytes)".
  std::size_t cut = limit;
  // Cut on a character boundary (continuation bytes are 10xxxxxx).
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut) + "…(" + std::to_string(text.size()) + " bytes)";
}

}  // namespace Framework
