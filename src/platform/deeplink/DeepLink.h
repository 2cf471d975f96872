#pragma once

#include <string>
#include <string_view>

namespace meowt {

// What a deep link asks of the game, read from its text alone (no logging, no side
// effects; DeepLinkHandler logs and acts on it). Only links to the host "gifts" are the
// game's: they carry a gift code after the first "?code=", which runs to the end of the
// text (later parameters and a fragment included) and is percent-decoded.
struct DeepLink {
  enum class Kind {
    Invalid,          // not a URL with a scheme (or empty, or holding control characters)
    Gift,             // host "gifts" with "?code=": `code` holds the decoded code
    GiftWithoutCode,  // host "gifts" but no "?code=" in the text
    OtherHost         // any other host (or none): not the game's
  };

  Kind kind = Kind::Invalid;
  // The URL's host, lower case (hosts do not depend on case), without user info or port.
  std::string host;
  // The percent-decoded text after the first "?code=" (Gift only; may be empty).
  std::string code;

  // Reads `url`. The scheme and the path are not looked at.
  static DeepLink Parse(std::string_view url);
  // Decodes %XX escapes. A '+' stays a '+'; an escape that is malformed, or a run of
  // escapes whose bytes are not valid UTF-8, is kept as written.
  static std::string PercentDecode(std::string_view text);
};

}  // namespace meowt
