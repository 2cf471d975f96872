/*
 * Splits a link by hand into scheme, host and gift code and sorts it into one Kind. Parse works
 * from left to right and returns as soon as the answer is settled, leaving later fields empty.
 * Control characters are looked for twice, in the raw text and again after PercentDecode, because
 * an escape such as %0A hides one from the first scan.
 */
#include "platform/deeplink/DeepLink.h"

#include <utf8.h>

#include <cctype>

namespace meowt {
namespace {

constexpr std::string_view kGiftHost = "gifts";
constexpr std::string_view kCodeMarker = "?code=";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsEscapeAt(std::string_view s, std::size_t i) {
  // The length test stands first, so a cut-off "%4" at the end of the text is not read past; it
  // simply is no escape.
  return i + 2 < s.size() && s[i] == '%' && HexValue(s[i + 1]) >= 0 && HexValue(s[i + 2]) >= 0;
}

// The scheme: a letter, then letters, digits, '+', '-' or '.', then ':'. Its length, or 0.
std::size_t SchemeLength(std::string_view url) {
  if (url.empty() || !std::isalpha(static_cast<unsigned char>(url[0]))) return 0;
  for (std::size_t i = 1; i < url.size(); ++i) {
    const auto c = static_cast<unsigned char>(url[i]);
    if (c == ':') return i;
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return 0;
  }
  return 0;
}

}  // namespace

std::string DeepLink::PercentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (!IsEscapeAt(text, i)) {
      out += text[i++];
      continue;
    }
    // A run of escapes decodes together, so a character spread over several stays whole.
    const std::size_t start = i;
    std::string bytes;
    while (IsEscapeAt(text, i)) {
      bytes += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 3;
    }
    // A run is decoded whole or not at all: "%41%FF" stays as written, although %41 alone would
    // give "A".
    if (utf8::is_valid(bytes.begin(), bytes.end()))
      out += bytes;
    else
      out.append(text.substr(start, i - start));
  }
  return out;
}

DeepLink DeepLink::Parse(std::string_view url) {
  DeepLink link;
  for (char c : url)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return link;
  const std::size_t scheme = SchemeLength(url);
  if (scheme == 0) return link;
  for (char c : url.substr(0, scheme)) link.scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // OtherHost is provisional here. It stands unless the host test below succeeds, which also
  // covers a link without "//" and so without a host.
  link.kind = link.scheme == Scheme ? Kind::OtherHost : Kind::OtherScheme;
  std::string_view rest = url.substr(scheme + 1);
  if (rest.substr(0, 2) == "//") {
    rest.remove_prefix(2);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // User info ends at the last '@', so "a@b@gifts" gives the host "gifts".
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    // A bracketed address holds colons of its own, so it is cut after ']' and not at the first
    // colon: "[::1]:80" gives "[::1]".
    if (!authority.empty() && authority[0] == '[') {
      authority = authority.substr(0, authority.find(']') == std::string_view::npos ? authority.size() : authority.find(']') + 1);
    } else if (const std::size_t colon = authority.find(':'); colon != std::string_view::npos) {
      authority = authority.substr(0, colon);
    }
    for (char c : authority) link.host += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (link.kind == Kind::OtherScheme || link.host != kGiftHost) return link;
  const std::size_t marker = url.find(kCodeMarker);
  if (marker == std::string_view::npos) {
    link.kind = Kind::GiftWithoutCode;
    return link;
  }
  link.code = PercentDecode(url.substr(marker + kCodeMarker.size()));
  // The loop below may still change the kind, but the decoded text stays in code, where
  // DeepLinkHandler reads it for its warning.
  link.kind = Kind::Gift;
  // An escaped newline or NUL is no part of any code a player could type; it would only
  // reach the service and the log.
  for (char c : link.code)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) link.kind = Kind::ControlInCode;
  return link;
}

}  // namespace meowt
