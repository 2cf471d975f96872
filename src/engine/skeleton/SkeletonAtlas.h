#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"

namespace engine {

struct SkeletonData;

// Every picture a skeleton's skins use, packed into one texture at first use, so that all
// views of the skeleton draw in a single batch (cats of every coat on the board). Built once
// per skeleton asset and shared while some view uses it. A skeleton whose pictures of all
// skins together would make a sheet of more than kWholeSheetBytes (a skeleton with large
// pictures, shown once or twice on a screen) gets one sheet per skin instead, holding only
// what that skin shows.
class SkeletonAtlas {
public:
  static constexpr long long kWholeSheetBytes = 4 * 1024 * 1024;

  // The atlas that holds what `data` shows in skin `skin` (built on first use; a picture that
  // fails to load is left out with a log line, or left blank in its place when its file's
  // header gave its size).
  static std::shared_ptr<SkeletonAtlas> For(const SkeletonData& data, const std::string& skin = "default");
  // Forgets every built atlas (tests).
  static void ClearCache();

  // The packed sprite of an image address, or null when it is not in the atlas.
  const Sprite* Find(const std::string& image) const;
  const std::shared_ptr<Texture>& GetTexture() const { return m_Texture; }

private:
  // Where one picture sits on the sheet.
  struct Placement {
    std::string address;
    int x = 0, y = 0, width = 0, height = 0;
  };
  // Loads `addresses` and packs them into one premultiplied sheet, laid out from the files'
  // sizes and decoding one picture at a time; fills `placed` when given.
  static Bitmap Pack(const std::string& owner, const std::vector<std::string>& addresses, std::vector<Placement>* placed);

  std::shared_ptr<Texture> m_Texture;
  std::map<std::string, std::shared_ptr<Sprite>> m_Sprites;
};

}  // namespace engine
