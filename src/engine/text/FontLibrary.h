#pragma once

#include <cstdint>
#include <functional>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// A glyph's horizontal metrics at one pixel size: its ink from minx to maxx right of the pen,
// and the pen's advance. `found` is false when the font cannot measure it.
struct GlyphBox {
  int minx = 0, maxx = 0, advance = 0;
  bool found = false;
};

// A face's vertical metrics at one pixel size.
struct LineMetrics {
  int height = 0;    // from the highest ascender to the lowest descender
  int lineSkip = 0;  // the face's distance between baselines
};

// Opens and keeps the fonts that text is drawn with: one regular and one bold file (Noto
// Sans CJK by default, at the face of its Simplified Chinese design), each opened once and
// switched between pixel sizes and outline widths as asked (opening the collection costs
// milliseconds, switching a size microseconds), with the glyph and line metrics that layout
// asks for remembered per size. Process-wide; main thread only.
class FontLibrary {
public:
  // The Debian path of Noto Sans CJK regular.
  static constexpr const char* kDefaultRegular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
  // The Debian path of Noto Sans CJK bold.
  static constexpr const char* kDefaultBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
  // The face of the collection that holds the Simplified Chinese design (face 0 is Japanese).
  static constexpr int kDefaultFace = 2;

  // Uses other font files (tests, other platforms); closes the fonts opened so far.
  static void SetFontFiles(std::string regular, std::string bold, int faceIndex);
  // Faces to draw with while the files given to SetFontFiles are not there yet (a page that
  // starts with a small cut of the faces and receives the full ones later); closes the fonts
  // opened so far. Empty names: none.
  static void SetFallbackFontFiles(std::string regular, std::string bold);
  // While the fallback faces are in use, looks (every 30th call) whether the chosen files have
  // arrived and then switches to them: the fonts and the glyph atlas start over, so every label
  // lays its text out again. True when it switched. Called once a frame.
  static bool UsePreferredFilesOnceThere();
  // Faces with more characters than those in use, fetched only when a character needs them
  // (the page's whole faces): `coveragePath` lists the code points they hold, one range per
  // line ("4e00-9fa5", hexadecimal). CanDraw answers true for a character they hold that the
  // faces in use lack, calls `fetch` (once) and makes them the chosen faces, the ones in use
  // staying until they arrive (UsePreferredFilesOnceThere). Empty names: none.
  static void SetFacesOnDemand(std::string regular, std::string bold, std::string coveragePath, std::function<void()> fetch);
  // The font set to a pixel size and outline width (0 = none), valid until the next Get or
  // CloseAll (the same font is switched between sizes); null (logged once) when no font file
  // can be opened.
  static TTF_Font* Get(bool bold, int pixelSize, int outline = 0);
  // The metrics of `cp` at a pixel size, measured once.
  static GlyphBox Measure(bool bold, int pixelSize, char32_t cp);
  // Whether the text face has a glyph for `cp` (an emoji, for one, it has not: it would draw
  // as the empty box). True when no font can be opened, since then nothing can be judged.
  static bool CanDraw(char32_t cp);
  // The face's line metrics at a pixel size, measured once; zero when no font is available.
  static LineMetrics Lines(bool bold, int pixelSize);
  // The family and style names of the face that Get() opens, such as "Noto Sans CJK SC".
  static std::string GetFamilyName(bool bold);
  // Closes every font (at shutdown, before TTF_Quit).
  static void CloseAll();
  // How many times a font file has been opened (benchmarks and tests).
  static std::size_t GetOpenCount();
};

}  // namespace engine
