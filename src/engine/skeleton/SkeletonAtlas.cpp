#include "engine/skeleton/SkeletonAtlas.h"

#include <algorithm>
#include <string>
#include <utility>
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
        atlas->m_Texture, {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.width), static_cast<float>(p.height)}, {},
        p.address);
  Cache()[key] = atlas;
  return atlas;
}

Bitmap SkeletonAtlas::Pack(const std::string& owner, const std::vector<std::string>& addresses, std::vector<Placement>* placed) {
  // The sheet is laid out from the pictures' sizes (a PNG's header gives its size) and each
  // picture is decoded only when copied in, so packing holds the sheet and one picture at a
  // time, not every picture beside the sheet. A file whose size is not in a header is decoded
  // up front.
  struct Piece {
    std::string address;
    std::string path;
    Bitmap bitmap;  // decoded up front only when the header gave no size
    int width = 0, height = 0;
    int x = 0, y = 0;
  };
  std::vector<Piece> pieces;
  const auto failed = [&owner](const std::string& address) {
    Log::Error("Skeleton " + owner + ": picture '" + address + "' does not load");
  };
  for (const std::string& address : addresses) {
    Piece piece{address, Assets::PathOf(address), Bitmap(), 0, 0, 0, 0};
    if (piece.path.empty()) {
      failed(address);
      continue;
    }
    if (!Bitmap::ReadSize(piece.path, &piece.width, &piece.height) || piece.width <= 0 || piece.height <= 0) {
      if (!piece.bitmap.LoadFile(piece.path)) {
        failed(address);
        continue;
      }
      piece.bitmap.Premultiply();
      piece.width = piece.bitmap.GetWidth();
      piece.height = piece.bitmap.GetHeight();
    }
    pieces.push_back(std::move(piece));
  }
  // Shelf packing, tallest first, with a pixel of padding so linear filtering never bleeds.
  std::vector<Piece*> order;
  for (Piece& p : pieces) order.push_back(&p);
  std::sort(order.begin(), order.end(), [](const Piece* a, const Piece* b) { return a->height > b->height; });
  int area = 0;
  for (const Piece* p : order) area += (p->width + 2) * (p->height + 2);
  int width = 256;
  while (width * width < area * 1.3 && width < 8192) width *= 2;
  for (const Piece* p : order) width = std::max(width, p->width + 2);
  int x = 1, y = 1, shelf = 0;
  for (Piece* p : order) {
    if (x + p->width + 1 > width) {
      x = 1;
      y += shelf + 2;
      shelf = 0;
    }
    p->x = x;
    p->y = y;
    x += p->width + 2;
    shelf = std::max(shelf, p->height);
  }
  const int height = std::max(1, y + shelf + 1);
  Bitmap sheet(width, height);
  for (Piece* p : order) {
    Bitmap bitmap = std::move(p->bitmap);
    if (bitmap.GetWidth() == 0) {
      if (!bitmap.LoadFile(p->path)) {
        failed(p->address);  // its place stays blank
        continue;
      }
      bitmap.Premultiply();
      if (bitmap.GetWidth() != p->width || bitmap.GetHeight() != p->height) {
        Log::Error("Skeleton " + owner + ": picture '" + p->address + "' is not the size its header gives; left blank");
        continue;
      }
    }
    for (int py = 0; py < p->height; ++py)
      for (int px = 0; px < p->width; ++px) sheet.Set(p->x + px, p->y + py, bitmap.At(px, py));
  }
  if (placed != nullptr)
    for (const Piece* p : order) placed->push_back({p->address, p->x, p->y, p->width, p->height});
  return sheet;
}

const Sprite* SkeletonAtlas::Find(const std::string& image) const {
  auto it = m_Sprites.find(image);
  return it == m_Sprites.end() ? nullptr : it->second.get();
}

}  // namespace engine
