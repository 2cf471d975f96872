#pragma once

#include <cstdint>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Opens and keeps the fonts that text is drawn with: one regular and one bold file (Noto
// Sans CJK by default, at the face of its Simplified Chinese design), opened on first use
// at each pixel size and outline width. Process-wide; main thread only.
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
  // The font for a pixel size and outline width (0 = none); null (logged once) when no font
  // file can be opened.
  static TTF_Font* Get(bool bold, int pixelSize, int outline = 0);
  // The family and style names of the face that Get() opens, such as "Noto Sans CJK SC".
  static std::string GetFamilyName(bool bold);
  // Closes every font (at shutdown, before TTF_Quit).
  static void CloseAll();
};

}  // namespace engine
