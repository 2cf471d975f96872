#include "engine/text/LineBreaker.h"

#include "engine/text/Utf8.h"

namespace engine {
namespace {

bool IsSpace(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

bool IsNoLineStart(char32_t cp) {
  static constexpr std::u32string_view kClosing = U",.!?;:%)]}，。、！？；：）」』】》〉”’…·～］｝．";
  return kClosing.find(cp) != std::u32string_view::npos;
}

bool IsNoLineEnd(char32_t cp) {
  static constexpr std::u32string_view kOpening = U"([{（「『【《〈“‘［｛";
  return kOpening.find(cp) != std::u32string_view::npos;
}

std::string TrimmedSlice(std::string_view text, const std::vector<CodePoint>& cps, std::size_t from, std::size_t to) {
  while (to > from && IsSpace(cps[to - 1].value)) --to;
  if (to <= from) return {};
  const std::size_t begin = cps[from].offset;
  const std::size_t end = to < cps.size() ? cps[to].offset : text.size();
  return std::string(text.substr(begin, end - begin));
}

}  // namespace

bool LineBreaker::IsCjk(char32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

std::vector<std::string> LineBreaker::Break(std::string_view text, float maxWidth, const Advance& advance) {
  std::vector<std::string> lines;
  std::size_t paragraphStart = 0;
  while (true) {
    const std::size_t newline = text.find('\n', paragraphStart);
    std::string_view paragraph = text.substr(paragraphStart, newline == std::string_view::npos ? std::string_view::npos
                                                                                              : newline - paragraphStart);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    const std::vector<CodePoint> cps = Utf8::Decode(paragraph);
    std::size_t lineStart = 0;
    std::size_t lastBreak = 0;  // a code point index where a new line may begin (0 = none yet)
    float width = 0;
    for (std::size_t k = 0; k < cps.size(); ++k) {
      const char32_t cur = cps[k].value;
      if (k > lineStart) {
        const char32_t prev = cps[k - 1].value;
        bool canBreak = false;
        if (IsSpace(prev))
          canBreak = !IsSpace(cur);
        else if (!IsSpace(cur) && !IsNoLineStart(cur) && !IsNoLineEnd(prev))
          canBreak = IsCjk(prev) || IsCjk(cur);
        if (canBreak) lastBreak = k;
      }
      const float w = advance(cur);
      if (maxWidth > 0 && width + w > maxWidth && k > lineStart && !IsSpace(cur)) {
        const std::size_t breakAt = lastBreak > lineStart ? lastBreak : k;
        lines.push_back(TrimmedSlice(paragraph, cps, lineStart, breakAt));
        lineStart = breakAt;
        while (lineStart < cps.size() && lineStart < k && IsSpace(cps[lineStart].value)) ++lineStart;
        lastBreak = lineStart;
        width = 0;
        for (std::size_t j = lineStart; j < k; ++j) width += advance(cps[j].value);
      }
      width += w;
    }
    lines.push_back(TrimmedSlice(paragraph, cps, lineStart, cps.size()));
    if (newline == std::string_view::npos) break;
    paragraphStart = newline + 1;
  }
  return lines;
}

}  // namespace engine
