#pragma once

#include <string>
#include <string_view>

namespace meowt {

// What a deep link asks of the game, read from its text alone (no logging, no side
// effects; DeepLinkHandler logs and acts on it). Only "meowt:" links (the scheme in any
// letter case) to the host "gifts" are the game's: they carry a gift code after the first
// "?code=", which runs to the end of the text (later parameters and a fragment included) and
// is percent-decoded. A code that decodes to a control character is refused.
struct DeepLink {
  enum class Kind {
    Invalid,          // not a URL with a scheme (or empty, or holding control characters)
    Gift,             // host "gifts" with "?code=": `code` holds the decoded code
    GiftWithoutCode,  // host "gifts" but no "?code=" in the text
    OtherHost,        // any other host (or none): not the game's
    OtherScheme,      // a scheme other than "meowt": not the game's, whatever its host
    ControlInCode     // a gift link whose decoded code holds a control character
  };

  // The only scheme the game answers to.
  static constexpr std::string_view Scheme = "meowt";

  Kind kind = Kind::Invalid;
  // The URL's scheme, lower case.
  std::string scheme;
  // The URL's host, lower case (hosts do not depend on case), without user info or port.
  std::string host;
  // The percent-decoded text after the first "?code=" (Gift only; may be empty).
  std::string code;

  // Reads `url`. The path is not looked at.
  static DeepLink Parse(std::string_view url);
  // Decodes %XX escapes. A '+' stays a '+'; an escape that is malformed, or a run of
  // escapes whose bytes are not valid UTF-8, is kept as written.
  static std::string PercentDecode(std::string_view text);
};

}  // namespace meowt
