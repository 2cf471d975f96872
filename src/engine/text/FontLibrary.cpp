/*
 * Opens the regular and bold faces through SDL_ttf and answers questions about glyphs and lines.
 * One FontState holds everything: a single open font per weight, which Get resizes and outlines as
 * asked, and the metrics measured so far. Text can start on fallback files;
 * UsePreferredFilesOnceThere, called repeatedly, changes over when the preferred files exist.
 * CanDraw can start the same change by making the on-demand faces the preferred ones and fetching
 * them.
 */
#include "engine/text/FontLibrary.h"

#include <SDL_ttf.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {
namespace {

// One face (regular or bold) and the size and outline it is set to now.
struct Slot {
  TTF_Font* font = nullptr;
  int size = 0;
  int outline = 0;
  // Stops further tries to open this weight until Close resets the slot.
  bool failed = false;
};

// Metrics are remembered up to this many entries, then forgotten and measured again.
constexpr std::size_t kMaxMetrics = 1u << 16;

struct FontState {
  std::string regular = FontLibrary::kDefaultRegular;
  std::string bold = FontLibrary::kDefaultBold;
  int face = FontLibrary::kDefaultFace;
  Slot slots[2];  // regular, bold
  // Shared by both weights and not reset by Close, so the functions that change the files clear it
  // themselves.
  bool failedRegular = false;
  std::string fallbackRegular;
  std::string fallbackBold;
  bool onFallback = false;
  int checkCountdown = 0;
  // The faces fetched when a character needs them, and the ranges they hold (read when first asked).
  std::string demandRegular;
  std::string demandBold;
  std::string demandCoverage;
  std::function<void()> demandFetch;
  std::vector<std::pair<char32_t, char32_t>> demandRanges;
  bool demandRangesRead = false;
  bool demandAsked = false;
  std::size_t opens = 0;
  std::unordered_map<std::uint64_t, GlyphBox> glyphs;
  std::unordered_map<std::uint64_t, LineMetrics> lines;

  // Metrics go together with the fonts, because they were measured on the faces being closed.
  void Close() {
    for (Slot& slot : slots) {
      if (slot.font != nullptr) TTF_CloseFont(slot.font);
      slot = {};
    }
    glyphs.clear();
    lines.clear();
  }
  // Fonts still open at exit are closed here, while the font engine is still up.
  ~FontState() { Close(); }
};

FontState& State() {
  static FontState state;
  return state;
}

bool FileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

// The ranges of a coverage file; a line that is not "first-last" in hexadecimal is skipped.
std::vector<std::pair<char32_t, char32_t>> ReadCoverage(const std::string& path) {
  std::vector<std::pair<char32_t, char32_t>> out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    unsigned first = 0, last = 0;
    // "4E00-9FFF" gives one range; "9FFF-4E00" is skipped because it runs backwards, as is an end
    // beyond 10FFFF, the last Unicode code point.
    if (std::sscanf(line.c_str(), "%x-%x", &first, &last) == 2 && first <= last && last <= 0x10FFFF)
      out.emplace_back(static_cast<char32_t>(first), static_cast<char32_t>(last));
  }
  // A file that never opened does not reach end of file, so this test catches it as well as a read
  // that broke off.
  if (!in.eof() || out.empty()) Log::Warning("Font coverage " + path + " unreadable or empty; no faces are fetched for typed text");
  return out;
}

// Finds the first range starting after `cp`; only the one before it can hold `cp`. With 41-5A and
// 61-7A, 5F lands before 61-7A and is beyond 5A, so it is not covered. The ranges must be sorted
// and must not overlap, and ReadCoverage keeps the file's order.
bool Covered(const std::vector<std::pair<char32_t, char32_t>>& ranges, char32_t cp) {
  auto it = std::upper_bound(ranges.begin(), ranges.end(), cp, [](char32_t c, const auto& r) { return c < r.first; });
  return it != ranges.begin() && cp <= std::prev(it)->second;
}

bool EnsureTtf() {
  if (TTF_WasInit() > 0) return true;
  if (TTF_Init() != 0) {
    Log::Error(std::string("Font engine failed to start: ") + TTF_GetError());
    return false;
  }
  return true;
}

// Returns an open font at whatever size it was last set to; Get adjusts it afterwards. `size`
// matters only when the font is opened here.
TTF_Font* Open(FontState& s, bool bold, int size) {
  Slot& slot = s.slots[bold ? 1 : 0];
  if (slot.font != nullptr) return slot.font;
  if (slot.failed || !EnsureTtf()) return nullptr;
  TTF_Font* font = nullptr;
  bool synthesiseBold = false;
  // Decided when a font is opened, and only ever switched on here, so both weights come from the
  // same set of files until the files are changed or the preferred ones arrive.
  if (!s.fallbackRegular.empty() && !FileExists(s.regular)) s.onFallback = true;
  const std::string& regular = s.onFallback ? s.fallbackRegular : s.regular;
  const std::string& boldFile = s.onFallback ? s.fallbackBold : s.bold;
  if (bold) {
    font = TTF_OpenFontIndex(boldFile.c_str(), size, s.face);
    ++s.opens;
    if (font == nullptr)
      Log::Warning("Bold font unavailable (" + boldFile + ": " + TTF_GetError() + "); using the regular face in bold style");
  }
  if (font == nullptr) {
    // The regular file has already failed for the other weight, so it is neither tried nor logged
    // a second time.
    if (s.failedRegular) {
      slot.failed = true;
      return nullptr;
    }
    font = TTF_OpenFontIndex(regular.c_str(), size, s.face);
    ++s.opens;
    if (font == nullptr) {
      s.failedRegular = slot.failed = true;
      Log::Error("Font unavailable (" + regular + ": " + TTF_GetError() + "); text will not be drawn");
      return nullptr;
    }
    synthesiseBold = bold;
  }
  // Only a regular face standing in for bold gets the style; a real bold face would be thickened
  // twice.
  if (synthesiseBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  slot.font = font;
  slot.size = size;
  slot.outline = 0;
  return font;
}

// Packs the character into bits 0-31, the size into 32-47 and the weight into bit 48: bold 'A'
// (0x41) at size 32 is 0x0001002000000041. Sizes must stay below 65536 to keep keys distinct.
std::uint64_t Key(bool bold, int size, char32_t cp) {
  return static_cast<std::uint64_t>(cp) | (static_cast<std::uint64_t>(size & 0xFFFF) << 32) | (static_cast<std::uint64_t>(bold) << 48);
}

}  // namespace

void FontLibrary::SetFontFiles(std::string regular, std::string bold, int faceIndex) {
  CloseAll();
  FontState& s = State();
  s.regular = std::move(regular);
  s.bold = std::move(bold);
  s.face = faceIndex;
  s.onFallback = false;
  s.failedRegular = false;
}

void FontLibrary::SetFallbackFontFiles(std::string regular, std::string bold) {
  CloseAll();
  FontState& s = State();
  s.fallbackRegular = std::move(regular);
  s.fallbackBold = std::move(bold);
  s.onFallback = false;
  s.failedRegular = false;
}

// Meant to be called over and over. While on the fallback, the files are looked for on the first
// call and then on every 30th, which saves a file lookup on the others.
bool FontLibrary::UsePreferredFilesOnceThere() {
  FontState& s = State();
  if (!s.onFallback || --s.checkCountdown > 0) return false;
  s.checkCountdown = 30;
  // Waits for both files, so the weights change together; an empty bold name is not waited for.
  if (!FileExists(s.regular) || (!s.bold.empty() && !FileExists(s.bold))) return false;
  s.Close();
  s.onFallback = false;
  s.failedRegular = false;
  // Glyphs already drawn came from the fallback faces and must be drawn again from the new ones.
  GlyphAtlas::Shared().Clear();
  Log::Info("Fonts: the full faces have arrived (" + s.regular + ")");
  return true;
}

// Each weight has one font, shared by all callers: a later call with another size or outline
// changes the same object, so finish with the pointer before asking again. Sizes below 1 become 1
// and negative outlines 0.
TTF_Font* FontLibrary::Get(bool bold, int pixelSize, int outline) {
  FontState& s = State();
  if (pixelSize < 1) pixelSize = 1;
  if (outline < 0) outline = 0;
  TTF_Font* font = Open(s, bold, pixelSize);
  if (font == nullptr) return nullptr;
  Slot& slot = s.slots[bold ? 1 : 0];
  if (slot.size != pixelSize) {
    if (TTF_SetFontSize(font, pixelSize) != 0) return nullptr;
    slot.size = pixelSize;
  }
  if (slot.outline != outline) {
    TTF_SetFontOutline(font, outline);
    slot.outline = outline;
  }
  return font;
}

// A missing glyph is remembered too, with `found` false, so it is not looked up again. When no
// font opens, nothing is stored and a later call can still measure.
GlyphBox FontLibrary::Measure(bool bold, int pixelSize, char32_t cp) {
  FontState& s = State();
  const std::uint64_t key = Key(bold, pixelSize, cp);
  if (auto it = s.glyphs.find(key); it != s.glyphs.end()) return it->second;
  GlyphBox box;
  TTF_Font* font = Get(bold, pixelSize, 0);
  if (font == nullptr) return box;
  int miny = 0, maxy = 0;
  box.found = TTF_GlyphMetrics32(font, static_cast<Uint32>(cp), &box.minx, &box.maxx, &miny, &maxy, &box.advance) == 0;
  if (!box.found) box = {};
  // The whole cache is dropped at 65536 entries; no order of use is kept.
  if (s.glyphs.size() >= kMaxMetrics) s.glyphs.clear();
  s.glyphs.emplace(key, box);
  return box;
}

bool FontLibrary::CanDraw(char32_t cp) {
  // Coverage is the same at every size and in both weights.
  TTF_Font* font = Get(false, 32, 0);
  // Without a font there is nothing to judge by, so the character is not refused.
  if (font == nullptr) return true;
  if (TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp)) != 0) return true;
  FontState& s = State();
  if (s.demandRegular.empty()) return false;
  if (!s.demandRangesRead) {
    s.demandRanges = ReadCoverage(s.demandCoverage);
    s.demandRangesRead = true;
  }
  if (!Covered(s.demandRanges, cp)) return false;
  if (!s.demandAsked) {
    // The faces in use draw on until the whole ones are there.
    s.demandAsked = true;
    // On a fallback already, its files are the ones in use and stay as they are; otherwise the
    // current files become the fallback.
    if (!s.onFallback) {
      s.fallbackRegular = s.regular;
      s.fallbackBold = s.bold;
    }
    s.regular = s.demandRegular;
    s.bold = s.demandBold;
    // The open fonts are not closed, so text keeps drawing. This flag makes
    // UsePreferredFilesOnceThere start looking, and the zero countdown makes its next call check
    // at once.
    s.onFallback = true;
    s.checkCountdown = 0;
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
    Log::Info(std::string("Fonts: ") + code + " needs the whole faces; fetching them");
    if (s.demandFetch) s.demandFetch();
  }
  // True even before the faces arrive, as long as the coverage file lists the character.
  return true;
}

// Opens and fetches nothing by itself; CanDraw does that at the first covered character the
// current face lacks. Calling it again allows a new fetch and a fresh read of the coverage.
void FontLibrary::SetFacesOnDemand(std::string regular, std::string bold, std::string coveragePath, std::function<void()> fetch) {
  FontState& s = State();
  s.demandRegular = std::move(regular);
  s.demandBold = std::move(bold);
  s.demandCoverage = std::move(coveragePath);
  s.demandFetch = std::move(fetch);
  s.demandRanges.clear();
  s.demandRangesRead = false;
  s.demandAsked = false;
}

LineMetrics FontLibrary::Lines(bool bold, int pixelSize) {
  FontState& s = State();
  // Character 0 fills the unused part of the key; line metrics have their own map, so it cannot
  // clash with a glyph.
  const std::uint64_t key = Key(bold, pixelSize, 0);
  if (auto it = s.lines.find(key); it != s.lines.end()) return it->second;
  TTF_Font* font = Get(bold, pixelSize, 0);
  if (font == nullptr) return {};
  const LineMetrics metrics{TTF_FontHeight(font), TTF_FontLineSkip(font)};
  if (s.lines.size() >= kMaxMetrics) s.lines.clear();
  s.lines.emplace(key, metrics);
  return metrics;
}

std::string FontLibrary::GetFamilyName(bool bold) {
  TTF_Font* font = Get(bold, 16);
  if (font == nullptr) return {};
  const char* family = TTF_FontFaceFamilyName(font);
  const char* style = TTF_FontFaceStyleName(font);
  std::string name = family != nullptr ? family : "";
  if (style != nullptr && style[0] != '\0') name += std::string(" ") + style;
  return name;
}

// Closing is not final: the next Get opens the files again.
void FontLibrary::CloseAll() { State().Close(); }

// Counts tries to open a file, failed ones included, and is not reset by closing.
std::size_t FontLibrary::GetOpenCount() { return State().opens; }

}  // namespace engine
