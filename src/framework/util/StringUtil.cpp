/*
 * Parses, splits, trims, measures, searches and formats UTF-8 text without shared mutable state.
 * Splitting, replacing, searching and the regular expressions work on bytes, while trimming and
 * display widths go through Utf8ToUtf16 and, where text is cut, back through Utf16ToUtf8.
 * Ill-formed text is repaired in those conversions instead of raising an error, and a bad pattern
 * or failed digest is logged and answered with a fallback value.
 */
#include "framework/util/StringUtil.h"

#include <openssl/evp.h>
#include <utf8.h>

#include <iterator>
#include <limits>

// GCC 12 reports a false "may be used uninitialized" inside its own <regex> when built with
// the sanitizers; the warning is about library internals, not about this file.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include "engine/core/Log.h"

namespace Framework {
namespace {

bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

template <class T>
std::optional<T> ParseInteger(std::string_view text) {
  std::size_t i = 0, end = text.size();
  while (i < end && IsAsciiSpace(text[i])) ++i;
  while (end > i && IsAsciiSpace(text[end - 1])) --end;
  bool negative = false;
  if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Empty text, white space alone and a lone sign all end here.
  if (i == end) return std::nullopt;
  // Accumulate towards the sign so the most negative value fits.
  T value = 0;
  for (; i < end; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    const T digit = static_cast<T>(c - '0');
    if (negative) {
      // Tested before multiplying, because signed overflow is undefined. For 32 bits at
      // -214748364, digit 8 has the limit -214748364 and passes, while digit 9 has the limit
      // -214748363 and is refused.
      if (value < (std::numeric_limits<T>::min() + digit) / 10) return std::nullopt;
      value = static_cast<T>(value * 10 - digit);
    } else {
      if (value > (std::numeric_limits<T>::max() - digit) / 10) return std::nullopt;
      value = static_cast<T>(value * 10 + digit);
    }
  }
  return value;
}

// Writes the high half of each byte first, so the byte 10 becomes "0a".
std::string Hex(const unsigned char* data, unsigned size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (unsigned i = 0; i < size; ++i) {
    out.push_back(kDigits[data[i] >> 4]);
    out.push_back(kDigits[data[i] & 0xF]);
  }
  return out;
}

}  // namespace

std::optional<std::int32_t> StringUtil::TryParseInt32(std::string_view text) { return ParseInteger<std::int32_t>(text); }
std::optional<std::int64_t> StringUtil::TryParseInt64(std::string_view text) { return ParseInteger<std::int64_t>(text); }

std::vector<std::string> StringUtil::Split(std::string_view text, std::string_view separator, bool dropEmpty) {
  std::vector<std::string> pieces;
  // An empty separator is found at every position without moving `start`, so the loop below would
  // never end; the text is returned whole instead.
  if (separator.empty()) {
    if (!(dropEmpty && text.empty())) pieces.emplace_back(text);
    return pieces;
  }
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    const std::string_view piece = text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
    if (!(dropEmpty && piece.empty())) pieces.emplace_back(piece);
    if (at == std::string_view::npos) break;
    // After a trailing separator `start` equals the text's size, which find and substr accept, so
    // "a," gives "a" and an empty piece.
    start = at + separator.size();
  }
  return pieces;
}

// Undoes Split when the same non-empty separator is used and no empty pieces were dropped.
std::string StringUtil::Join(const std::vector<std::string>& pieces, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) out.append(separator);
    out += pieces[i];
  }
  return out;
}

std::string StringUtil::Trim(std::string_view text) {
  const std::u16string units = Utf8ToUtf16(text);
  std::size_t begin = 0, end = units.size();
  while (begin < end && IsWhiteSpace(units[begin])) ++begin;
  while (end > begin && IsWhiteSpace(units[end - 1])) --end;
  // Untouched text keeps its exact bytes, ill-formed ones included; only text that was really
  // trimmed passes through the repairing conversion.
  if (begin == 0 && end == units.size()) return std::string(text);
  return Utf16ToUtf8(std::u16string_view(units).substr(begin, end - begin));
}

std::u16string StringUtil::Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  // utf8to16 throws on ill-formed input, so the text is checked first and a repaired copy is
  // converted when needed.
  if (utf8::find_invalid(text.begin(), text.end()) == text.end()) {
    utf8::utf8to16(text.begin(), text.end(), std::back_inserter(out));
  } else {
    std::string repaired;
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(repaired));
    utf8::utf8to16(repaired.begin(), repaired.end(), std::back_inserter(out));
  }
  return out;
}

std::string StringUtil::Utf16ToUtf8(std::u16string_view text) {
  // utfcpp refuses unpaired surrogates; put the replacement character in their place first.
  std::u16string clean(text);
  for (std::size_t i = 0; i < clean.size(); ++i) {
    const char16_t unit = clean[i];
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (i + 1 < clean.size() && clean[i + 1] >= 0xDC00 && clean[i + 1] <= 0xDFFF) {
        // Steps over the low half of a valid pair, which the branch below would otherwise replace
        // as unpaired.
        ++i;
        continue;
      }
      clean[i] = u'\uFFFD';
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      clean[i] = u'\uFFFD';
    }
  }
  std::string out;
  out.reserve(clean.size());
  utf8::utf16to8(clean.begin(), clean.end(), std::back_inserter(out));
  return out;
}

// No surrogate is in these ranges, so Trim cannot cut a pair in half.
bool StringUtil::IsWhiteSpace(char16_t unit) {
  return (unit >= 0x09 && unit <= 0x0D) || unit == 0x20 || unit == 0x85 || unit == 0xA0 || unit == 0x1680 ||
         (unit >= 0x2000 && unit <= 0x200A) || unit == 0x2028 || unit == 0x2029 || unit == 0x202F || unit == 0x205F || unit == 0x3000;
}

bool StringUtil::IsNumberID(std::string_view text) {
  for (const char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// The pattern is compiled on each call, and both compiling and searching can throw, so both are
// inside the try. Matching is by byte: "." takes one byte, not one whole non-ASCII character.
bool StringUtil::QuickValidate(std::string_view pattern, std::string_view text) {
  try {
    const std::regex expression{std::string(pattern)};
    return std::regex_search(text.begin(), text.end(), expression);
  } catch (const std::exception& e) {
    engine::Log::Error("StringUtil.QuickValidate: bad pattern " + std::string(pattern) + ": " + e.what());
    return false;
  }
}

std::string StringUtil::FiltrationString(std::string_view text, std::string_view pattern) {
  std::string result;
  try {
    const std::regex expression{std::string(pattern)};
    result = std::regex_replace(std::string(text), expression, "");
  } catch (const std::exception& e) {
    engine::Log::Error("StringUtil.FiltrationString: bad pattern " + std::string(pattern) + ": " + e.what());
    // A bad pattern leaves the text unfiltered.
    result = std::string(text);
  }
  // The placeholder also stands in for text that was empty to begin with.
  return result.empty() ? std::string("未知") : result;
}

std::string StringUtil::ReplaceString(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  std::string out;
  std::size_t start = 0;
  // The search resumes after the match in the source text, so inserted text is never scanned
  // again: replacing "a" with "aa" ends, and "aaa" with "aa" replaced by "b" gives "ba".
  for (std::size_t at; (at = text.find(from, start)) != std::string_view::npos; start = at + from.size()) {
    out.append(text.substr(start, at - start));
    out.append(to);
  }
  out.append(text.substr(start));
  return out;
}

// A character outside the basic plane is two UTF-16 units and so counts 4; "a中" counts 3.
int StringUtil::StringLength(std::string_view text) {
  int length = 0;
  for (const char16_t unit : Utf8ToUtf16(text)) length += unit < 0x80 ? 1 : 2;
  return length;
}

// Keeps whole characters while they fit: "ab中d" cut to 4 keeps widths 1, 1 and 2 and gives
// "ab中...". The dots are not counted, so the result can be up to 3 wider than `length`.
std::string StringUtil::ClipString(std::string_view text, int length) {
  const std::u16string units = Utf8ToUtf16(text);
  int total = 0;
  for (const char16_t unit : units) total += unit < 0x80 ? 1 : 2;
  if (total <= length) return std::string(text);
  std::size_t keep = 0;
  int used = 0;
  while (keep < units.size()) {
    // A pair is measured and taken as one step of width 4, so it is kept or dropped whole.
    const bool pair = units[keep] >= 0xD800 && units[keep] <= 0xDBFF && keep + 1 < units.size();
    const int width = pair ? 4 : (units[keep] < 0x80 ? 1 : 2);
    if (used + width > length) break;
    used += width;
    keep += pair ? 2 : 1;
  }
  return Utf16ToUtf8(std::u16string_view(units).substr(0, keep)) + "...";
}

int StringUtil::GetStrCount(std::string_view text, std::string_view part) {
  if (part.empty()) return 0;
  int count = 0;
  // Continues after the whole match, so "aa" occurs once in "aaa".
  for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

int StringUtil::GetLastIndexOf(std::string_view text, std::string_view part) {
  // An empty part is found at the end, so the result is then the text's byte length.
  const std::size_t at = text.rfind(part);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

std::string StringUtil::ByteToString(std::span<const std::uint8_t> bytes) {
  // The length comes from the span, so zero bytes inside the data do not end the text.
  const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (utf8::find_invalid(raw.begin(), raw.end()) == raw.end()) return std::string(raw);
  std::string out;
  utf8::replace_invalid(raw.begin(), raw.end(), std::back_inserter(out));
  return out;
}

std::string StringUtil::md5(std::string_view text) {
  // EVP_MAX_MD_SIZE has room for any digest of the library; `size` receives the length really
  // written.
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned size = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr) != 1) {
    engine::Log::Error("StringUtil.md5: digest failed");
    return {};
  }
  return Hex(digest, size);
}

std::string StringUtil::Get16Md5Str(std::string_view text) {
  const std::string full = md5(text);
  // md5 returns empty text on failure, and substr(8) on that would throw.
  return full.size() == 32 ? full.substr(8, 16) : std::string();
}

std::string StringUtil::GetNumKMStr(std::int64_t num) {
  const auto shortForm = [](std::int64_t value, std::int64_t unit, const char* suffix) {
    const std::int64_t whole = value / unit;
    // For 1250 and unit 1000 this is 1250 / 100 % 10 = 2, giving "1.2k"; 1050 gives 0 here and
    // shows as "1k".
    const std::int64_t tenth = value / (unit / 10) % 10;
    return std::to_string(whole) + (tenth != 0 ? "." + std::to_string(tenth) : std::string()) + suffix;
  };
  // Negative numbers of any size also leave here, so -5000 stays "-5000".
  if (num < 1000) return std::to_string(num);
  // Cutting instead of rounding keeps 999999 at "999.9k", never "1000k".
  if (num < 1'000'000) return shortForm(num, 1000, "k");
  return shortForm(num, 1'000'000, "m");
}

}  // namespace Framework
