#pragma once

#include <string>
#include <string_view>

namespace Framework {

// A response body as text: UTF-8 with a leading byte-order mark removed and every invalid
// byte sequence replaced by U+FFFD, so a hostile or binary answer cannot hand malformed
// text to parsers and logs.
std::string DecodeBodyText(std::string_view bytes);

// A body for a log line: the text itself up to `limit` bytes, else its start and its size.
std::string BodyForLog(const std::string& text, std::size_t limit = 2048);

}  // namespace Framework
