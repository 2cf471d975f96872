#include "engine/http/PixelImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <mutex>

namespace engine {
namespace {

std::uint32_t ReadBigEndian32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

// A PNG names its size in the first chunk; reading it first keeps a tiny file that claims
// an enormous picture from allocating gigabytes.
bool PngSizeAcceptable(std::string_view bytes, std::string* error) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0) return true;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::uint32_t w = ReadBigEndian32(p + 16);
  const std::uint32_t h = ReadBigEndian32(p + 20);
  if (w == 0 || h == 0 || w > PixelImage::kMaxSide || h > PixelImage::kMaxSide) {
    if (error != nullptr) *error = "image size " + std::to_string(w) + "x" + std::to_string(h) + " refused";
    return false;
  }
  return true;
}

}  // namespace

std::optional<PixelImage> PixelImage::Decode(std::string_view bytes, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<PixelImage> {
    if (error != nullptr) *error = std::move(why);
    return std::nullopt;
  };
  if (bytes.empty()) return fail("no image data");
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return fail("image data too large");
  if (!PngSizeAcceptable(bytes, error)) return std::nullopt;
  // SDL_image's format set-up counts references without a lock; do it once.
  static std::once_flag init;
  std::call_once(init, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });

  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (rw == nullptr) return fail(std::string("cannot read image data: ") + SDL_GetError());
  SDL_Surface* loaded = IMG_Load_RW(rw, 1);
  if (loaded == nullptr) return fail(std::string("cannot decode image: ") + IMG_GetError());
  if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > kMaxSide || loaded->h > kMaxSide) {
    const std::string size = std::to_string(loaded->w) + "x" + std::to_string(loaded->h);
    SDL_FreeSurface(loaded);
    return fail("image size " + size + " refused");
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) return fail(std::string("cannot convert image to RGBA: ") + SDL_GetError());

  PixelImage image;
  image.width = rgba->w;
  image.height = rgba->h;
  const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
  image.rgba.resize(row * static_cast<std::size_t>(rgba->h));
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(image.rgba.data() + row * static_cast<std::size_t>(y),
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(rgba->pitch) * y, row);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

void PixelImage::ReleaseThreadState() { SDL_TLSCleanup(); }

}  // namespace engine
