// The browser build's plain-C++ replacements, built and checked on the desktop: the HTTP
// date parser that stands in for libcurl's, and the line-break table that stands in for
// libunibreak.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/http/HttpDate.h"
#include "shim/linebreak.h"

namespace {

TEST(BrowserHttpDate, ReadsTheThreeFormsAndRefusesTheRest) {
  constexpr std::int64_t kRfcExample = 784111777;  // 1994-11-06 08:49:37 UTC
  struct Case {
    const char* text;
    std::optional<std::int64_t> expected;
  };
  const Case cases[] = {
      {"Sun, 06 Nov 1994 08:49:37 GMT", kRfcExample},
      {"Sunday, 06-Nov-94 08:49:37 GMT", kRfcExample},
      {"Sun Nov  6 08:49:37 1994", kRfcExample},
      {"Thu, 01 Jan 1970 00:00:00 GMT", 0},
      {"Tue, 29 Feb 2028 23:59:59 GMT", 1835481599},
      {"Sat, 31 Dec 2026 12:00:00 UTC", 1798718400},
      {"", std::nullopt},
      {"yesterday", std::nullopt},
      {"Sun, 06 Nov 1994 08:49:37 PST", std::nullopt},
      {"Sun, 06 Nov 1994 08:49:37 GMT trailing", std::nullopt},
      {"Sun, 06 Foo 1994 08:49:37 GMT", std::nullopt},
      {"Sun, 32 Nov 1994 08:49:37 GMT", std::nullopt},
      {"Sun, 06 Nov 1994 25:49:37 GMT", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::ParseHttpDate(c.text), c.expected) << c.text;
  EXPECT_EQ(engine::ParseHttpDate(std::string(300, 'x')), std::nullopt);
}

// The break after each code point as a string: '!' must, '/' may, '.' may not.
std::string Breaks(const std::u32string& text) {
  std::vector<utf32_t> units(text.begin(), text.end());
  std::vector<char> out(units.size());
  init_linebreak();
  set_linebreaks_utf32(units.data(), units.size(), "zh", out.data());
  std::string marks;
  for (char b : out) marks += b == LINEBREAK_MUSTBREAK ? '!' : b == LINEBREAK_ALLOWBREAK ? '/' : '.';
  return marks;
}

TEST(BrowserLineBreak, ChineseAndLatinRules) {
  struct Case {
    std::u32string text;
    std::string expected;
  };
  const Case cases[] = {
      {U"你好世界", "///!"},            // ideographs break anywhere
      {U"hello world", "...../....!"},  // words hold together; a space breaks after itself
      {U"你好，世界", "/.//!"},         // never before a closing comma, after it yes
      {U"（你好）", "./.!"},            // never after an opening or before a closing bracket
      {U"a\nb", ".!!"},                 // a line feed must break
      {U"a\r\nb", "..!!"},              // CR LF is one break
      {U"3.14", "...!"},                // numbers hold together
      {U"猫cat猫", "/../!"},            // between an ideograph and a word
  };
  for (const Case& c : cases) EXPECT_EQ(Breaks(c.text), c.expected) << c.expected;
}

}  // namespace
