#include "engine/skeleton/SkeletonAtlas.h"

#include <algorithm>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {
namespace {

std::map<std::string, std::weak_ptr<SkeletonAtlas>>& Cache() {
  static auto* cache = new std::map<std::string, std::weak_ptr<SkeletonAtlas>>();
  return *cache;
}

// What the pictures at `addresses` take at 4 bytes a pixel, read from their files' headers
// (a picture whose size cannot be read counts nothing; packing reports it).
long long SheetBytes(const std::vector<std::string>& addresses) {
  long long bytes = 0;
  for (const std::string& address : addresses) {
    int width = 0, height = 0;
    const std::string path = Assets::PathOf(address);
    if (!path.empty() && Bitmap::ReadSize(path, &width, &height)) bytes += static_cast<long long>(width) * height * 4;
  }
  return bytes;
}

}  // namespace

void SkeletonAtlas::ClearCache() { Cache().clear(); }

std::shared_ptr<SkeletonAtlas> SkeletonAtlas::For(const SkeletonData& data, const std::string& skin) {
  // Whether a skeleton gets a sheet per skin is decided once per skeleton asset.
  static auto* perSkin = new std::map<std::string, bool>();
  auto decided = perSkin->find(data.address);
  if (decided == perSkin->end()) decided = perSkin->emplace(data.address, SheetBytes(data.ImageAddresses()) > kWholeSheetBytes).first;
  const std::string key = decided->second ? data.address + "#" + skin : data.address;
  if (auto it = Cache().find(key); it != Cache().end())
    if (auto existing = it->second.lock()) return existing;

  const std::vector<std::string> addresses = decided->second ? data.ImageAddresses(skin) : data.ImageAddresses();

  std::vector<Placement> order;
  Bitmap sheet = Pack(data.address, addresses, &order);
  auto atlas = std::make_shared<SkeletonAtlas>();
  atlas->m_Texture = Texture::Create(std::move(sheet), AlphaMode::Premultiplied, key + "#atlas");
  // Packing is deterministic, so the same pictures rebuild the same sheet when the pixels
  // are wanted again after the renderer let them go.
  atlas->m_Texture->SetSource([owner = data.address, addresses] { return Pack(owner, addresses, nullptr); });
  for (const Placement& p : order)
    atlas->m_Sprites[p.address] = Sprite::Create(
        atlas->m_Texture,
        {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.width), static_cast<float>(p.height)}, {},
        p.address);
  Cache()[key] = atlas;
  return atlas;
}

Bitmap SkeletonAtlas::Pack(const std::string& owner, const std::vector<std::string>& addresses, std::vector<Placement>* placed) {
  struct Piece {
    std::string address;
    Bitmap bitmap;
    int x = 0, y = 0;
  };
  std::vector<Piece> pieces;
  for (const std::string& address : addresses) {
    const std::string path = Assets::PathOf(address);
    Bitmap bitmap;
    if (path.empty() || !bitmap.LoadFile(path)) {
      Log::Error("Skeleton " + owner + ": picture '" + address + "' does not load");
      continue;
    }
    bitmap.Premultiply();
    pieces.push_back({address, std::move(bitmap)});
  }
  // Shelf packing, tallest first, with a pixel of padding so linear filtering never bleeds.
  std::vector<Piece*> order;
  for (Piece& p : pieces) order.push_back(&p);
  std::sort(order.begin(), order.end(), [](const Piece* a, const Piece* b) { return a->bitmap.GetHeight() > b->bitmap.GetHeight(); });
  int area = 0;
  for (const Piece* p : order) area += (p->bitmap.GetWidth() + 2) * (p->bitmap.GetHeight() + 2);
  int width = 256;
  while (width * width < area * 1.3 && width < 8192) width *= 2;
  for (const Piece* p : order) width = std::max(width, p->bitmap.GetWidth() + 2);
  int x = 1, y = 1, shelf = 0;
  for (Piece* p : order) {
    if (x + p->bitmap.GetWidth() + 1 > width) {
      x = 1;
      y += shelf + 2;
      shelf = 0;
    }
    p->x = x;
    p->y = y;
    x += p->bitmap.GetWidth() + 2;
    shelf = std::max(shelf, p->bitmap.GetHeight());
  }
  const int height = std::max(1, y + shelf + 1);
  Bitmap sheet(width, height);
  for (const Piece* p : order)
    for (int py = 0; py < p->bitmap.GetHeight(); ++py)
      for (int px = 0; px < p->bitmap.GetWidth(); ++px) sheet.Set(p->x + px, p->y + py, p->bitmap.At(px, py));
  if (placed != nullptr)
    for (const Piece* p : order) placed->push_back({p->address, p->x, p->y, p->bitmap.GetWidth(), p->bitmap.GetHeight()});
  return sheet;
}

const Sprite* SkeletonAtlas::Find(const std::string& image) const {
  auto it = m_Sprites.find(image);
  return it == m_Sprites.end() ? nullptr : it->second.get();
}

}  // namespace engine
