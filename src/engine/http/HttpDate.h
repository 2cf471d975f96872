#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Reads an HTTP date ("Sun, 06 Nov 1994 08:49:37 GMT" and the older forms HTTP allows) as
// seconds since 1970-01-01 00:00 UTC; nothing when the text is not a date. Uses libcurl's
// date parser. Safe on any thread.
std::optional<std::int64_t> ParseHttpDate(std::string_view text);

}  // namespace engine
