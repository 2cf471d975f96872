#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Framework {

// Text helpers. Text is UTF-8 in std::string; where a length or an order is counted in
// 16-bit text units (UTF-16), the helper says so. All static, callable from any thread.
class StringUtil {
public:
  // The 32-bit integer in `text`: optional white space, an optional sign, decimal digits,
  // optional white space; nothing for anything else or a value out of range.
  static std::optional<std::int32_t> TryParseInt32(std::string_view text);
  // The same for a 64-bit integer.
  static std::optional<std::int64_t> TryParseInt64(std::string_view text);
  // The pieces of `text` between occurrences of `separator`, empty pieces dropped when asked.
  static std::vector<std::string> Split(std::string_view text, std::string_view separator, bool dropEmpty);
  // The pieces joined with `separator` between them.
  static std::string Join(const std::vector<std::string>& pieces, std::string_view separator);
  // `text` with white space (as Char.IsWhiteSpace counts it) removed from both ends.
  static std::string Trim(std::string_view text);

  // UTF-8 to UTF-16; ill-formed bytes become U+FFFD.
  static std::u16string Utf8ToUtf16(std::string_view text);
  // UTF-16 to UTF-8; unpaired surrogates become U+FFFD.
  static std::string Utf16ToUtf8(std::u16string_view text);
  // Whether a 16-bit unit is white space: tab to carriage return, space, U+0085, U+00A0,
  // U+1680, U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F, U+3000.
  static bool IsWhiteSpace(char16_t unit);

  // Whether `text` consists of ASCII digits only (the empty text included).
  static bool IsNumberID(std::string_view text);
  // Whether the regular expression `pattern` (ECMAScript syntax) matches somewhere in
  // `text`; false, with an error log, for an invalid pattern.
  static bool QuickValidate(std::string_view pattern, std::string_view text);
  // `text` with every match of `pattern` removed; "未知" when nothing is left.
  static std::string FiltrationString(std::string_view text, std::string_view pattern);
  // `text` with every occurrence of `from` replaced by `to` (ordinal; nothing for empty `from`).
  static std::string ReplaceString(std::string_view text, std::string_view from, std::string_view to);
  // The display width of `text`: one per ASCII unit and two per other UTF-16 unit.
  static int StringLength(std::string_view text);
  // `text` cut to at most `length` in StringLength's count, followed by "..." when cut;
  // surrogate pairs are never split.
  static std::string ClipString(std::string_view text, int length);
  // How many times `part` occurs in `text`, without overlaps; 0 for an empty part.
  static int GetStrCount(std::string_view text, std::string_view part);
  // The byte position of the last occurrence of `part` (ordinal), or -1.
  static int GetLastIndexOf(std::string_view text, std::string_view part);
  // The bytes read as UTF-8 text (ill-formed bytes become U+FFFD).
  static std::string ByteToString(std::span<const std::uint8_t> bytes);
  // MD5 of the text's bytes as 32 lower-case hexadecimal digits.
  static std::string md5(std::string_view text);
  // The middle 16 digits (positions 8 to 23) of md5(text).
  static std::string Get16Md5Str(std::string_view text);
  // A short count: below 1000 the number itself; below a million the thousands cut (not
  // rounded) to one decimal with "k" (1250 gives "1.2k", 3000 gives "3k"); from a million
  // on the millions with "m".
  static std::string GetNumKMStr(std::int64_t num);
};

}  // namespace Framework
