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
// views of the skeleton draw in a single batch. Built once per skeleton asset and shared.
class SkeletonAtlas {
public:
  // The atlas of `data` (built on first use; pictures that fail to load are left out with a log line).
  static std::shared_ptr<SkeletonAtlas> For(const SkeletonData& data);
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
  // Loads `addresses` and packs them into one premultiplied sheet; fills `placed` when given.
  static Bitmap Pack(const std::string& owner, const std::vector<std::string>& addresses, std::vector<Placement>* placed);

  std::shared_ptr<Texture> m_Texture;
  std::map<std::string, std::shared_ptr<Sprite>> m_Sprites;
};

}  // namespace engine
