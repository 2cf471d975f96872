#pragma once

// Why the records have a writer of their own beside nlohmann (which still reads them): the
// stored text of every saved record and cloud payload is fixed, and nlohmann's dump cannot
// give it. A float member is written as the shortest text of the float ("0.1" for 0.1f;
// nlohmann holds it as a double and writes 0.10000000149011612), NaN and the infinities as
// the strings "NaN", "Infinity" and "-Infinity" (nlohmann writes null), U+0085, U+2028
// and U+2029 escaped (nlohmann leaves them raw), and members in declaration order straight
// from the record, without building a tree first. JsonUtilTest pins these texts.

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace Framework {

// The text forms of JSON scalars as the record writer puts them out: compact, invariant,
// UTF-8. Used by JsonCodec; records never call these directly.
class JsonText {
public:
  // Appends `text` as a JSON string: quotes, backslash escapes for the quote, backslash and
  // control characters (\b \f \n \r \t, others as \u00xx), \u0085 \u2028 \u2029 escaped too;
  // other characters as UTF-8, with ill-formed bytes replaced by U+FFFD.
  static void AppendString(std::string& out, std::string_view text);
  // Appends the shortest text that reads back as the same float: plain notation for
  // magnitudes from 1e-5 up to 1e15, exponent notation outside, ".0" added to whole numbers;
  // NaN and infinities as the strings "NaN", "Infinity", "-Infinity".
  static void AppendFloat(std::string& out, float value);
  // The same for a double.
  static void AppendDouble(std::string& out, double value);
  // Appends an integer in decimal.
  template <class T>
  static void AppendInteger(std::string& out, T value) {
    static_assert(std::is_integral_v<T>);
    char buf[24];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, result.ptr);
  }
};

}  // namespace Framework
