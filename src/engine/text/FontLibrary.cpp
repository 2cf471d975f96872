#include "engine/text/FontLibrary.h"

#include <SDL_ttf.h>

#include <list>
#include <tuple>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct OpenFont {
  bool bold;
  int size;
  int outline;
  TTF_Font* font;
};

struct FontState {
  std::string regular = FontLibrary::kDefaultRegular;
  std::string bold = FontLibrary::kDefaultBold;
  int face = FontLibrary::kDefaultFace;
  std::list<OpenFont> open;  // most recently used first
  bool failedRegular = false;
  bool failedBold = false;

  // Fonts still open at exit are closed here, while the font engine is still up.
  ~FontState() {
    for (OpenFont& f : open) TTF_CloseFont(f.font);
    open.clear();
  }
};

FontState& State() {
  static FontState state;
  return state;
}

// Enough for every size a few screens use at once; a resize storm only reopens.
constexpr std::size_t kMaxOpenFonts = 24;

bool EnsureTtf() {
  if (TTF_WasInit() > 0) return true;
  if (TTF_Init() != 0) {
    Log::Error(std::string("Font engine failed to start: ") + TTF_GetError());
    return false;
  }
  return true;
}

TTF_Font* OpenFile(const std::string& path, int face, int size) {
  return TTF_OpenFontIndex(path.c_str(), size, face);
}

}  // namespace

void FontLibrary::SetFontFiles(std::string regular, std::string bold, int faceIndex) {
  CloseAll();
  FontState& s = State();
  s.regular = std::move(regular);
  s.bold = std::move(bold);
  s.face = faceIndex;
  s.failedRegular = s.failedBold = false;
}

TTF_Font* FontLibrary::Get(bool bold, int pixelSize, int outline) {
  FontState& s = State();
  if (pixelSize < 1) pixelSize = 1;
  for (auto it = s.open.begin(); it != s.open.end(); ++it) {
    if (it->bold == bold && it->size == pixelSize && it->outline == outline) {
      if (it != s.open.begin()) s.open.splice(s.open.begin(), s.open, it);
      return s.open.front().font;
    }
  }
  if (!EnsureTtf()) return nullptr;
  TTF_Font* font = nullptr;
  bool synthesiseBold = false;
  if (bold && !s.failedBold) {
    font = OpenFile(s.bold, s.face, pixelSize);
    if (font == nullptr) {
      s.failedBold = true;
      Log::Warning("Bold font unavailable (" + s.bold + ": " + TTF_GetError() + "); using the regular face in bold style");
    }
  }
  if (font == nullptr) {
    if (s.failedRegular) return nullptr;
    font = OpenFile(s.regular, s.face, pixelSize);
    if (font == nullptr) {
      s.failedRegular = true;
      Log::Error("Font unavailable (" + s.regular + ": " + TTF_GetError() + "); text will not be drawn");
      return nullptr;
    }
    synthesiseBold = bold;
  }
  if (synthesiseBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  if (outline > 0) TTF_SetFontOutline(font, outline);
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  s.open.push_front({bold, pixelSize, outline, font});
  while (s.open.size() > kMaxOpenFonts) {
    TTF_CloseFont(s.open.back().font);
    s.open.pop_back();
  }
  return font;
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

void FontLibrary::CloseAll() {
  FontState& s = State();
  for (OpenFont& f : s.open) TTF_CloseFont(f.font);
  s.open.clear();
}

}  // namespace engine
