/*
 * Turns date text into epoch seconds through libcurl, refusing empty text and text over 256
 * characters before parsing.
 */
#include "engine/http/HttpDate.h"

#include <curl/curl.h>

#include <string>

namespace engine {

std::optional<std::int64_t> ParseHttpDate(std::string_view text) {
  if (text.empty() || text.size() > 256) return std::nullopt;
  // curl_getdate needs a terminated string, which a view does not promise.
  const std::string copy(text);
  const time_t parsed = curl_getdate(copy.c_str(), nullptr);
  if (parsed == static_cast<time_t>(-1)) return std::nullopt;
  return static_cast<std::int64_t>(parsed);
}

}  // namespace engine
