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

std::uint32_t ReadBigEndian16(const unsigned char* p) { return (std::uint32_t{p[0]} << 8) | std::uint32_t{p[1]}; }

// What a picture's header declares, read before anything is decoded or allocated.
struct Header {
  const char* type = nullptr;  // SDL_image's name of the format ("PNG", "JPG")
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// A PNG names its size in its first chunk, which must be IHDR.
bool ReadPngHeader(std::string_view bytes, Header& header, std::string& error) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  if (bytes.size() < 24 || std::memcmp(p + 12, "IHDR", 4) != 0) {
    error = "PNG header incomplete";
    return false;
  }
  header = {"PNG", ReadBigEndian32(p + 16), ReadBigEndian32(p + 20)};
  return true;
}

// A JPEG names its size in its start-of-frame segment, which comes before the first scan;
// the segments before it are walked by their lengths.
bool ReadJpegHeader(std::string_view bytes, Header& header, std::string& error) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  std::size_t at = 2;  // after the start-of-image marker
  while (at < size) {
    if (p[at] != 0xFF) break;
    while (at < size && p[at] == 0xFF) ++at;  // fill bytes
    if (at >= size) break;
    const unsigned marker = p[at++];
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // markers without a segment
    if (marker == 0xD9 || marker == 0xDA) {
      error = "JPEG has no frame header before its image data";
      return false;
    }
    if (at + 2 > size) break;
    const std::size_t length = ReadBigEndian16(p + at);
    if (length < 2 || at + length > size) break;
    const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (startOfFrame) {
      if (length < 8) break;
      header = {"JPG", ReadBigEndian16(p + at + 5), ReadBigEndian16(p + at + 3)};
      return true;
    }
    at += length;
  }
  error = "JPEG header damaged or incomplete";
  return false;
}

// Reads the declared size of the two formats downloads accept and checks it against the limit;
// any other format is refused (its decoder could allocate whatever its header claims).
bool ReadHeader(std::string_view bytes, Header& header, std::string& error) {
  static constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  static constexpr unsigned char kJpegStart[3] = {0xFF, 0xD8, 0xFF};
  bool read = false;
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPngSignature, 8) == 0)
    read = ReadPngHeader(bytes, header, error);
  else if (bytes.size() >= 3 && std::memcmp(bytes.data(), kJpegStart, 3) == 0)
    read = ReadJpegHeader(bytes, header, error);
  else
    error = "unsupported picture format (PNG and JPEG only)";
  if (!read) return false;
  if (header.width == 0 || header.height == 0 || header.width > PixelImage::kMaxSide || header.height > PixelImage::kMaxSide) {
    error = "declared image size " + std::to_string(header.width) + "x" + std::to_string(header.height) + " refused before decoding";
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
  Header header;
  std::string refused;
  if (!ReadHeader(bytes, header, refused)) return fail(std::move(refused));
  // SDL_image's format set-up counts references without a lock; do it once.
  static std::once_flag init;
  std::call_once(init, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });

  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (rw == nullptr) return fail(std::string("cannot read image data: ") + SDL_GetError());
  // Only the decoder of the format whose header was checked may run.
  SDL_Surface* loaded = IMG_LoadTyped_RW(rw, 1, header.type);
  if (loaded == nullptr) return fail(std::string("cannot decode image: ") + IMG_GetError());
  if (loaded->w != static_cast<int>(header.width) || loaded->h != static_cast<int>(header.height)) {
    const std::string size = std::to_string(loaded->w) + "x" + std::to_string(loaded->h);
    SDL_FreeSurface(loaded);
    return fail("image decoded as " + size + ", not the size its header declares");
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
