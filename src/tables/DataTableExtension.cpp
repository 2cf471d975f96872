/*
 * Turns the text of table cells into numbers, truth values, strings, vectors and arrays of these,
 * independent of the locale. ReadInteger and ReadFloating do the number work and return a
 * NumberFault instead of throwing; the integer and float Parse methods turn that fault into an
 * exception, while the vector readers drop it and return zero. Array methods other than the string
 * ones pass a single-value reader to ReadArray, and double arrays nest one ReadArray in another.
 * SplitView hands out views into the caller's text, so that text must stay alive until the pieces
 * are read.
 */
#include "tables/DataTableExtension.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <type_traits>

namespace Table {
namespace {

// Syntax and Range stay apart because ThrowOnFault words them differently; callers that need only
// success or failure compare with None.
enum class NumberFault { None, Syntax, Range };

// The range from '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage return;
// unlike std::isspace, the result does not depend on the locale.
constexpr bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
  return text;
}

// Leaves `*out` untouched on a fault, so a caller must look at the result before it uses the
// value.
template <class Int>
NumberFault ReadInteger(std::string_view text, Int* out) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return NumberFault::Syntax;
  // All characters are checked before a value is built, so "99999999999x" is a Syntax fault and
  // not a Range fault.
  for (char c : text)
    if (!IsDigit(c)) return NumberFault::Syntax;
  using U = std::make_unsigned_t<Int>;
  // The magnitude is gathered unsigned because the minimum has no positive counterpart: for 32
  // bits the limit is 2147483647, or 2147483648 after a minus sign.
  const U limit = static_cast<U>(std::numeric_limits<Int>::max()) + (negative ? 1u : 0u);
  U value = 0;
  for (char c : text) {
    const U digit = static_cast<U>(c - '0');
    // Tests before multiplying, so `value` cannot wrap. For "2147483648" the last digit gives
    // (2147483647 - 8) / 10 = 214748363, which is below 214748364, so it is a Range fault; with a
    // minus sign the quotient is 214748364 and the number passes.
    if (value > (limit - digit) / 10) return NumberFault::Range;
    value = static_cast<U>(value * 10 + digit);
  }
  // Modular conversion: the negated magnitude of the minimum wraps to the minimum itself.
  *out = static_cast<Int>(negative ? static_cast<U>(U{0} - value) : value);
  return NumberFault::None;
}

// Reads a decimal number; `grouping` allows "," between the digits of the integer part.
template <class Float>
NumberFault ReadFloating(std::string_view text, bool grouping, Float* out) {
  text = Trim(text);
  // The copy handed to std::from_chars, which accepts neither a leading "+" nor grouping commas: "
  // +1,234.5 " becomes "1234.5".
  std::string clean;
  clean.reserve(text.size());
  std::size_t i = 0;
  const std::size_t n = text.size();
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    if (negative) clean += '-';
    ++i;
  }
  std::size_t intDigits = 0;
  std::size_t fracDigits = 0;
  long firstNonZero = -1;  // index among all mantissa digits
  auto takeDigit = [&](char c) {
    // Uses the digit counts as they stand before this digit, so the callers must raise intDigits
    // or fracDigits only after the call. In "0.05" the 5 gets index 2.
    if (c != '0' && firstNonZero < 0) firstNonZero = static_cast<long>(intDigits + fracDigits);
    clean += c;
  };
  // A comma is skipped once a digit has come before it and the group length is not checked, so
  // "1,23" reads as 123. Without `grouping` a comma ends the loop and later fails the end-of-text
  // test.
  for (; i < n; ++i) {
    if (IsDigit(text[i])) {
      takeDigit(text[i]);
      ++intDigits;
    } else if (!(grouping && text[i] == ',' && intDigits > 0)) {
      break;
    }
  }
  if (i < n && text[i] == '.') {
    clean += '.';
    for (++i; i < n && IsDigit(text[i]); ++i) {
      takeDigit(text[i]);
      ++fracDigits;
    }
  }
  // One digit on either side of the point is enough: ".5" and "5." pass, "." and "-" do not. Words
  // such as "inf" and "nan", which std::from_chars would accept, also stop here.
  if (intDigits + fracDigits == 0) return NumberFault::Syntax;
  long exponent = 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    clean += 'e';
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      negativeExponent = text[i] == '-';
      clean += text[i];
      ++i;
    }
    std::size_t expDigits = 0;
    for (; i < n && IsDigit(text[i]); ++i, ++expDigits) {
      clean += text[i];
      // Stops growing at nine digits, so a very long exponent cannot overflow `long`; `clean`
      // still receives all its digits.
      if (exponent < 100000000) exponent = exponent * 10 + (text[i] - '0');
    }
    if (expDigits == 0) return NumberFault::Syntax;
    if (negativeExponent) exponent = -exponent;
  }
  if (i != n) return NumberFault::Syntax;
  Float value{};
  const char* end = clean.data() + clean.size();
  const auto [ptr, ec] = std::from_chars(clean.data(), end, value);
  if (ec == std::errc() && ptr == end) {
    *out = value;
    return NumberFault::None;
  }
  if (ec != std::errc::result_out_of_range || firstNonZero < 0) return NumberFault::Syntax;
  // Out of range: a value of at least 1 overflowed, a smaller one only underflowed to zero.
  const long magnitude = static_cast<long>(intDigits) - 1 - firstNonZero + exponent;
  // The magnitude is the power of ten of the first non-zero digit. "1e999" gives 1 - 1 - 0 + 999 =
  // 999 and is a Range fault; "0.001e-999" gives 1 - 1 - 3 - 999 = -1002 and reads as zero with
  // its sign kept.
  if (magnitude >= 0) return NumberFault::Range;
  *out = negative ? -Float{0} : Float{0};
  return NumberFault::None;
}

// Does nothing for None. `what` ends the sentence, as in "abc" is not a decimal 32-bit integer, so
// it must read well after both "is not" and "is out of range for".
void ThrowOnFault(NumberFault fault, std::string_view text, const char* what) {
  if (fault == NumberFault::Syntax) throw DataTableException(DataTableExtension::Quote(text) + " is not " + what);
  if (fault == NumberFault::Range) throw DataTableException(DataTableExtension::Quote(text) + " is out of range for " + what);
}

// Reads every element of an array cell with `read`; a throw names the element.
template <class Read>
auto ReadArray(std::string_view text, char split, Read read) {
  using T = std::decay_t<decltype(read(std::string_view{}))>;
  // The element type follows from what `read` returns, so a reader that itself returns a vector
  // gives a vector of vectors.
  std::vector<T> out;
  const std::vector<std::string_view> parts = DataTableExtension::SplitView(text, split);
  out.reserve(parts.size());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    try {
      out.push_back(read(parts[i]));
    } catch (const DataTableException& e) {
      // Numbers elements from 1 and carries only the reason on, as the row reader adds the cell
      // later. Nested calls stack up: for "1|2;x" the message names element 2 of the whole cell,
      // then element 2 of "2;x".
      throw DataTableException("element " + std::to_string(i + 1) + " of " + DataTableExtension::Quote(text) + ": " + e.Reason());
    }
  }
  return out;
}

template <class Read>
auto ReadDoubleArray(std::string_view text, Read read) {
  return ReadArray(text, DataTableExtension::ArraySplitChar,
                   [&](std::string_view inner) { return ReadArray(inner, DataTableExtension::DoubleArraySplitChar, read); });
}

// Exactly `count` comma-separated parts read by `read`; false when any part fails.
template <class T, class Read>
bool ReadParts(std::string_view text, std::size_t count, T* parts, Read read) {
  std::size_t found = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    // Checked before the read, so a surplus part such as the third in "1,2,3" with a count of 2 is
    // refused and never written past the end of `parts`.
    if (found == count) return false;
    const std::string_view part = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    if (!read(part, &parts[found])) return false;
    ++found;
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  // Too few parts fail here. After any false result `parts` may be partly filled, so callers must
  // discard it.
  return found == count;
}

// Grouping is off because the comma already separates the parts of a vector.
bool ReadStrictFloat(std::string_view text, float* out) { return ReadFloating(text, false, out) == NumberFault::None; }

bool ReadStrictInt(std::string_view text, std::int32_t* out) { return ReadInteger(text, out) == NumberFault::None; }

}  // namespace

std::vector<std::string_view> DataTableExtension::SplitView(std::string_view text, char split) {
  std::vector<std::string_view> out;
  if (text.empty()) return out;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(split, start);
    if (at == std::string_view::npos) {
      out.push_back(text.substr(start));
      return out;
    }
    out.push_back(text.substr(start, at - start));
    // May equal the text's length after a trailing separator; the next round then adds one last
    // empty piece, so "a|" gives "a" and "".
    start = at + 1;
  }
}

std::string DataTableExtension::Quote(std::string_view text) {
  constexpr std::size_t kMax = 48;
  std::size_t cut = text.size();
  if (cut > kMax) {
    // Here text[cut] is the first byte left out. If a three-byte character fills bytes 47 to 49,
    // byte 48 is a continuation byte, so the cut moves to 47 and drops the whole character.
    cut = kMax;
    // Never split a UTF-8 sequence: step back over continuation bytes.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  }
  std::string out = "\"";
  for (std::size_t i = 0; i < cut; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // Control characters become "?" so that a stray tab or line break in a cell cannot break up
    // the message.
    out += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
  }
  if (cut < text.size()) out += "...";
  out += '"';
  return out;
}

std::optional<std::int32_t> DataTableExtension::TryParseInt(std::string_view text) {
  std::int32_t value = 0;
  if (ReadInteger(text, &value) != NumberFault::None) return std::nullopt;
  return value;
}

std::int32_t DataTableExtension::ParseInt(std::string_view text) {
  std::int32_t value = 0;
  ThrowOnFault(ReadInteger(text, &value), text, "a decimal 32-bit integer");
  return value;
}

std::int64_t DataTableExtension::ParseLong(std::string_view text) {
  std::int64_t value = 0;
  ThrowOnFault(ReadInteger(text, &value), text, "a decimal 64-bit integer");
  return value;
}

float DataTableExtension::ParseFloat(std::string_view text) {
  float value = 0;
  ThrowOnFault(ReadFloating(text, true, &value), text, "a 32-bit decimal number");
  return value;
}

double DataTableExtension::ParseDouble(std::string_view text) {
  double value = 0;
  ThrowOnFault(ReadFloating(text, true, &value), text, "a 64-bit decimal number");
  return value;
}

bool DataTableExtension::ParseBool(std::string_view text) {
  const std::string_view word = Trim(text);
  // Folds only the ASCII letters of `word`, so `expected` must be given in lower case.
  auto equalsIgnoringCase = [word](std::string_view expected) {
    if (word.size() != expected.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
      char c = word[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != expected[i]) return false;
    }
    return true;
  };
  if (equalsIgnoringCase("true")) return true;
  if (equalsIgnoringCase("false")) return false;
  throw DataTableException(Quote(text) + " is neither True nor False");
}

// Copies each piece, so the result may outlive `text`, unlike the views of SplitView.
std::vector<std::string> DataTableExtension::ParseStringArr(std::string_view text, char split) {
  std::vector<std::string> out;
  for (std::string_view part : SplitView(text, split)) out.emplace_back(part);
  return out;
}

std::vector<std::vector<std::string>> DataTableExtension::ParseStringDoubleArr(std::string_view text) {
  std::vector<std::vector<std::string>> out;
  for (std::string_view inner : SplitView(text, ArraySplitChar)) out.push_back(ParseStringArr(inner, DoubleArraySplitChar));
  return out;
}

// An empty element is a Syntax fault in ReadInteger, so "1||3" throws, while an empty cell has no
// elements and gives an empty array.
std::vector<std::int32_t> DataTableExtension::ParseIntArr(std::string_view text) { return ReadArray(text, ArraySplitChar, ParseInt); }
std::vector<std::vector<std::int32_t>> DataTableExtension::ParseIntDoubleArr(std::string_view text) {
  return ReadDoubleArray(text, ParseInt);
}
std::vector<std::int64_t> DataTableExtension::ParseLongArr(std::string_view text) { return ReadArray(text, ArraySplitChar, ParseLong); }
std::vector<std::vector<std::int64_t>> DataTableExtension::ParseLongDoubleArr(std::string_view text) {
  return ReadDoubleArray(text, ParseLong);
}
std::vector<float> DataTableExtension::ParseFloatArr(std::string_view text) { return ReadArray(text, ArraySplitChar, ParseFloat); }
std::vector<std::vector<float>> DataTableExtension::ParseFloatDoubleArr(std::string_view text) { return ReadDoubleArray(text, ParseFloat); }
std::vector<double> DataTableExtension::ParseDoubleArr(std::string_view text) { return ReadArray(text, ArraySplitChar, ParseDouble); }
std::vector<std::vector<double>> DataTableExtension::ParseDoubleDoubleArr(std::string_view text) {
  return ReadDoubleArray(text, ParseDouble);
}
std::vector<bool> DataTableExtension::ParseBoolArr(std::string_view text) { return ReadArray(text, ArraySplitChar, ParseBool); }
std::vector<std::vector<bool>> DataTableExtension::ParseBoolDoubleArr(std::string_view text) { return ReadDoubleArray(text, ParseBool); }

// Returns a fresh value on failure rather than `parts`, so "1,x" gives the zero vector and not (1,
// 0).
engine::Vec2 DataTableExtension::ParseVector2(std::string_view text) {
  float parts[2] = {0, 0};
  if (!ReadParts(text, 2, parts, ReadStrictFloat)) return {};
  return {parts[0], parts[1]};
}
// ParseVector2 does not throw on bad text, so a bad element becomes a zero vector and the later
// elements keep their positions.
std::vector<engine::Vec2> DataTableExtension::ParseVector2Arr(std::string_view text) {
  return ReadArray(text, ArraySplitChar, ParseVector2);
}
std::vector<std::vector<engine::Vec2>> DataTableExtension::ParseVector2DoubleArr(std::string_view text) {
  return ReadDoubleArray(text, ParseVector2);
}

// Each part must be a whole number within 32 bits: "1.5,2" gives (0, 0).
Vector2Int DataTableExtension::ParseVector2Int(std::string_view text) {
  std::int32_t parts[2] = {0, 0};
  if (!ReadParts(text, 2, parts, ReadStrictInt)) return {};
  return {parts[0], parts[1]};
}
std::vector<Vector2Int> DataTableExtension::ParseVector2IntArr(std::string_view text) {
  return ReadArray(text, ArraySplitChar, ParseVector2Int);
}
std::vector<std::vector<Vector2Int>> DataTableExtension::ParseVector2IntDoubleArr(std::string_view text) {
  return ReadDoubleArray(text, ParseVector2Int);
}

engine::Vec3 DataTableExtension::ParseVector3(std::string_view text) {
  float parts[3] = {0, 0, 0};
  if (!ReadParts(text, 3, parts, ReadStrictFloat)) return {};
  return {parts[0], parts[1], parts[2]};
}
std::vector<engine::Vec3> DataTableExtension::ParseVector3Arr(std::string_view text) {
  return ReadArray(text, ArraySplitChar, ParseVector3);
}
std::vector<std::vector<engine::Vec3>> DataTableExtension::ParseVector3DoubleArr(std::string_view text) {
  return ReadDoubleArray(text, ParseVector3);
}

// Needs all three parts, so "1,2" gives (0, 0, 0) rather than a missing part read as 0.
Vector3Int DataTableExtension::ParseVector3Int(std::string_view text) {
  std::int32_t parts[3] = {0, 0, 0};
  if (!ReadParts(text, 3, parts, ReadStrictInt)) return {};
  return {parts[0], parts[1], parts[2]};
}
std::vector<Vector3Int> DataTableExtension::ParseVector3IntArr(std::string_view text) {
  return ReadArray(text, ArraySplitChar, ParseVector3Int);
}
std::vector<std::vector<Vector3Int>> DataTableExtension::ParseVector3IntDoubleArr(std::string_view text) {
  return ReadDoubleArray(text, ParseVector3Int);
}

}  // namespace Table
