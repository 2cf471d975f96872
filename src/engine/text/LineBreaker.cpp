#include "engine/text/LineBreaker.h"

#include <linebreak.h>

#include <mutex>

#include "engine/text/Utf8.h"

namespace engine {
namespace {

bool IsSpace(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

// Punctuation rides along with the character before it; it does not make a line less lonely.
bool IsPunctuation(char32_t cp) {
  return (cp < 0x80 && cp > ' ' && !((cp >= '0' && cp <= '9') || (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z'))) ||
         (cp >= 0x2000 && cp <= 0x206F) || (cp >= 0x3000 && cp <= 0x303F) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
         (cp >= 0xFF01 && cp <= 0xFF0F) || (cp >= 0xFF1A && cp <= 0xFF20) || (cp >= 0xFF3B && cp <= 0xFF40) ||
         (cp >= 0xFF5B && cp <= 0xFF65);
}

// The characters other than spaces and punctuation in [from, to).
std::size_t CountLetters(const std::vector<CodePoint>& cps, std::size_t from, std::size_t to) {
  std::size_t n = 0;
  for (std::size_t k = from; k < to; ++k)
    if (!IsSpace(cps[k].value) && !IsPunctuation(cps[k].value)) ++n;
  return n;
}

std::string TrimmedSlice(std::string_view text, const std::vector<CodePoint>& cps, std::size_t from, std::size_t to) {
  while (to > from && IsSpace(cps[to - 1].value)) --to;
  if (to <= from) return {};
  const std::size_t begin = cps[from].offset;
  const std::size_t end = to < cps.size() ? cps[to].offset : text.size();
  return std::string(text.substr(begin, end - begin));
}

// The break opportunities of one paragraph by the Unicode line-breaking rules with Chinese
// tailoring: entry k is the opportunity after code point k.
std::vector<char> BreakOpportunities(const std::vector<CodePoint>& cps) {
  static std::once_flag once;
  std::call_once(once, [] { init_linebreak(); });
  std::vector<utf32_t> units(cps.size());
  for (std::size_t i = 0; i < cps.size(); ++i) units[i] = static_cast<utf32_t>(cps[i].value);
  std::vector<char> breaks(cps.size(), LINEBREAK_NOBREAK);
  if (!units.empty()) set_linebreaks_utf32(units.data(), units.size(), "zh", breaks.data());
  return breaks;
}

}  // namespace

bool LineBreaker::IsCjk(char32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

std::vector<std::string> LineBreaker::Break(std::string_view text, float maxWidth, const Advance& advance) {
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::vector<std::string> lines;
  std::size_t paragraphStart = 0;
  while (true) {
    const std::size_t newline = text.find('\n', paragraphStart);
    std::string_view paragraph =
        text.substr(paragraphStart, newline == std::string_view::npos ? std::string_view::npos : newline - paragraphStart);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    const std::vector<CodePoint> cps = Utf8::Decode(paragraph);
    const std::vector<char> breaks = maxWidth > 0 ? BreakOpportunities(cps) : std::vector<char>(cps.size(), LINEBREAK_NOBREAK);
    std::size_t lineStart = 0;
    std::size_t lastBreak = 0;      // a code point index where a new line may begin (0 = none yet)
    std::size_t prevStart = kNone;  // where the line before lineStart began, when wrapped to it
    float width = 0;
    for (std::size_t k = 0; k < cps.size(); ++k) {
      const char32_t cur = cps[k].value;
      if (k > lineStart && breaks[k - 1] == LINEBREAK_MUSTBREAK) {
        // A line or paragraph separator other than '\n'.
        lines.push_back(TrimmedSlice(paragraph, cps, lineStart, k));
        lineStart = lastBreak = k;
        prevStart = kNone;
        width = 0;
      } else if (k > lineStart && breaks[k - 1] == LINEBREAK_ALLOWBREAK) {
        lastBreak = k;
      }
      const float w = advance(cur);
      if (maxWidth > 0 && width + w > maxWidth && k > lineStart && !IsSpace(cur)) {
        const std::size_t breakAt = lastBreak > lineStart ? lastBreak : k;
        lines.push_back(TrimmedSlice(paragraph, cps, lineStart, breakAt));
        prevStart = lineStart;
        lineStart = breakAt;
        while (lineStart < cps.size() && lineStart < k && IsSpace(cps[lineStart].value)) ++lineStart;
        lastBreak = lineStart;
        width = 0;
        for (std::size_t j = lineStart; j < k; ++j) width += advance(cps[j].value);
      }
      width += w;
    }
    // A wrapped Chinese paragraph does not end in one lone character: the break moves back
    // to the latest opportunity that leaves two on the last line, when that line still fits.
    if (prevStart != kNone && CountLetters(cps, lineStart, cps.size()) == 1 && IsCjk(cps[lineStart].value)) {
      float tail = 0;
      for (std::size_t j = lineStart; j < cps.size(); ++j) tail += advance(cps[j].value);
      for (std::size_t b = lineStart - 1; b > prevStart; --b) {
        tail += advance(cps[b].value);
        if (tail > maxWidth) break;
        if (breaks[b - 1] != LINEBREAK_ALLOWBREAK || CountLetters(cps, b, cps.size()) < 2) continue;
        if (CountLetters(cps, prevStart, b) == 0) break;
        lines.back() = TrimmedSlice(paragraph, cps, prevStart, b);
        lineStart = b;
        break;
      }
    }
    lines.push_back(TrimmedSlice(paragraph, cps, lineStart, cps.size()));
    if (newline == std::string_view::npos) break;
    paragraphStart = newline + 1;
  }
  return lines;
}

}  // namespace engine
