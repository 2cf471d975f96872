/*
 * Appends strings and floating-point numbers to a caller's buffer as JSON text. A string is first
 * checked as UTF-8, repaired in a copy if needed, and only then escaped, so the escaping step can
 * recognise multi-byte separators by their raw bytes. Both number types share one template and so
 * follow the same notation rules.
 */
#include "framework/json/JsonText.h"

#include <utf8.h>

#include <cmath>
#include <iterator>

namespace Framework {
namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendUnicodeEscape(std::string& out, unsigned code) {
  out += "\\u";
  // Takes four bits at a time from the top, so 0x1F gives 001f, padded to the four digits JSON
  // requires.
  for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(code >> shift) & 0xF]);
}

void AppendValid(std::string& out, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '"': out += "\\\""; continue;
      case '\\': out += "\\\\"; continue;
      case '\b': out += "\\b"; continue;
      case '\f': out += "\\f"; continue;
      case '\n': out += "\\n"; continue;
      case '\r': out += "\\r"; continue;
      case '\t': out += "\\t"; continue;
      default: break;
    }
    if (c < 0x20) {
      AppendUnicodeEscape(out, c);
    } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x85) {
      AppendUnicodeEscape(out, 0x85);  // next line
      ++i;
    } else if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
               (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
      AppendUnicodeEscape(out, static_cast<unsigned char>(text[i + 2]) == 0xA8 ? 0x2028 : 0x2029);  // line and paragraph separators
      // Passes two of the three bytes; the loop's own increment passes the third.
      i += 2;
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
}

template <class F>
void AppendReal(std::string& out, F value) {
  if (std::isnan(value)) {
    out += "\"NaN\"";
    return;
  }
  if (std::isinf(value)) {
    out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    return;
  }
  char buf[400];
  const F magnitude = std::fabs(value);
  // Zero is tested apart because it lies below 1e-5 and would otherwise come out in exponent form.
  const bool plain = magnitude == 0 || (magnitude >= static_cast<F>(1e-5) && magnitude < static_cast<F>(1e15));
  const auto result = std::to_chars(buf, buf + sizeof buf, value, plain ? std::chars_format::fixed : std::chars_format::scientific);
  const std::string_view text(buf, static_cast<std::size_t>(result.ptr - buf));
  out += text;
  // 2 prints as "2" and becomes "2.0", while 1e20 prints as "1e+20" and stays as it is because of
  // its exponent.
  if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

}  // namespace

void JsonText::AppendString(std::string& out, std::string_view text) {
  out.push_back('"');
  if (utf8::find_invalid(text.begin(), text.end()) == text.end()) {
    AppendValid(out, text);
  } else {
    std::string repaired;
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(repaired));
    AppendValid(out, repaired);
  }
  out.push_back('"');
}

void JsonText::AppendFloat(std::string& out, float value) { AppendReal(out, value); }
void JsonText::AppendDouble(std::string& out, double value) { AppendReal(out, value); }

}  // namespace Framework
