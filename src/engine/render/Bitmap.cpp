/*
 * Holds a picture in memory as tightly packed rows of four bytes per pixel, in the order red,
 * green, blue, alpha, and loads, saves, premultiplies and scales it. SDL surfaces appear only as
 * short-lived helpers: loading copies out of one, while saving and stretching wrap existing byte
 * buffers without copying, so the buffer has to outlive the surface. Failures are logged and
 * returned as false, except in ReadSize, which stays silent because its callers can treat an
 * unknown size as an ordinary answer.
 */
#include "engine/render/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {

// A negative size becomes 0, which gives an empty buffer. The sizes are widened before multiplying
// so that large pictures do not overflow int.
Bitmap::Bitmap(int width, int height, Rgba8 fill) : m_Width(width > 0 ? width : 0), m_Height(height > 0 ? height : 0) {
  m_Bytes.resize(static_cast<std::size_t>(m_Width) * static_cast<std::size_t>(m_Height) * 4);
  for (std::size_t i = 0; i < m_Bytes.size(); i += 4) {
    m_Bytes[i] = fill.r;
    m_Bytes[i + 1] = fill.g;
    m_Bytes[i + 2] = fill.b;
    m_Bytes[i + 3] = fill.a;
  }
}

// Coordinates outside the picture give a default Rgba8. Inside, the offset is (y * width + x) * 4:
// with width 10, pixel (3, 2) starts at byte 92.
Rgba8 Bitmap::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return {};
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_Width) + static_cast<std::size_t>(x)) * 4;
  return {m_Bytes[i], m_Bytes[i + 1], m_Bytes[i + 2], m_Bytes[i + 3]};
}

// Writes outside the picture are ignored, so callers may draw across the edges.
void Bitmap::Set(int x, int y, Rgba8 value) {
  if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return;
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_Width) + static_cast<std::size_t>(x)) * 4;
  m_Bytes[i] = value.r;
  m_Bytes[i + 1] = value.g;
  m_Bytes[i + 2] = value.b;
  m_Bytes[i + 3] = value.a;
}

// Multiplies each colour by its alpha. Run it once per picture: nothing records that it was done,
// and a second run darkens translucent pixels again.
void Bitmap::Premultiply() {
  for (std::size_t i = 0; i + 3 < m_Bytes.size(); i += 4) {
    const unsigned a = m_Bytes[i + 3];
    if (a == 255) continue;
    // Adding 127 rounds to the nearest value: colour 201 at alpha 129 is 25929 / 255 = 101.7, and
    // (25929 + 127) / 255 gives 102.
    for (std::size_t c = 0; c < 3; ++c) m_Bytes[i + c] = static_cast<std::uint8_t>((m_Bytes[i + c] * a + 127) / 255);
  }
}

// The bitmap is replaced only after decoding and conversion have both succeeded, so a failed load
// leaves the previous picture intact.
bool Bitmap::LoadFile(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (loaded == nullptr) {
    Log::Error("Image load failed: " + path + ": " + IMG_GetError());
    return false;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) {
    Log::Error("Image conversion failed: " + path + ": " + SDL_GetError());
    return false;
  }
  *this = Bitmap(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
  const std::size_t row = static_cast<std::size_t>(m_Width) * 4;
  // Copied row by row because the surface's pitch may include padding bytes that this buffer does
  // not have.
  for (int y = 0; y < m_Height; ++y)
    std::memcpy(m_Bytes.data() + row * static_cast<std::size_t>(y),
                src + static_cast<std::size_t>(rgba->pitch) * static_cast<std::size_t>(y), row);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

bool Bitmap::SavePng(const std::string& path) const {
  if (IsEmpty()) {
    Log::Error("Screenshot not written (empty picture): " + path);
    return false;
  }
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // An error here is not reported by itself; if the folder is still missing, the PNG write below
  // fails and logs it.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  // The surface borrows the pixels, and freeing it leaves them alone. The const_cast is needed
  // because SDL takes a non-const pointer; saving only reads.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(m_Bytes.data()), m_Width, m_Height, 32, m_Width * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    Log::Error("PNG write failed: " + path + ": " + SDL_GetError());
    return false;
  }
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) Log::Error("PNG write failed: " + path + ": " + IMG_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

// Writes the colours without alpha, so translucent pixels appear opaque in the file.
bool Bitmap::SaveRgbPng(const std::string& path) const {
  if (IsEmpty()) {
    Log::Error("Screenshot not written (empty picture): " + path);
    return false;
  }
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(m_Width) * static_cast<std::size_t>(m_Height) * 3);
  // The source advances four bytes and the target three: pixel 2 moves from bytes 8-10 to bytes
  // 6-8.
  for (std::size_t i = 0, j = 0; i + 2 < m_Bytes.size() && j + 2 < rgb.size(); i += 4, j += 3) {
    rgb[j] = m_Bytes[i];
    rgb[j + 1] = m_Bytes[i + 1];
    rgb[j + 2] = m_Bytes[i + 2];
  }
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), m_Width, m_Height, 24, m_Width * 3, SDL_PIXELFORMAT_RGB24);
  if (surface == nullptr) {
    Log::Error("PNG write failed: " + path + ": " + SDL_GetError());
    return false;
  }
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) Log::Error("PNG write failed: " + path + ": " + IMG_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

namespace {

// One linear stretch of `from` into a new picture of the given size.
Bitmap Stretch(const Bitmap& from, int width, int height) {
  Bitmap to(width, height);
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(from.Bytes().data()), from.GetWidth(), from.GetHeight(),
                                                        32, from.GetWidth() * 4, SDL_PIXELFORMAT_RGBA32);
  // This surface wraps the result's own bytes, so the stretch writes straight into the returned
  // picture.
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(to.Bytes().data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  if (src == nullptr || dst == nullptr || SDL_SoftStretchLinear(src, nullptr, dst, nullptr) != 0)
    Log::Error(std::string("Bitmap: cannot scale: ") + SDL_GetError());
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
  return to;
}

}  // namespace

Bitmap Bitmap::Scaled(int width, int height) const {
  if (IsEmpty() || width <= 0 || height <= 0) return {};
  if (width == m_Width && height == m_Height) return *this;
  Bitmap step = *this;
  // Linear filtering blends only neighbouring pixels, so one big reduction would skip source
  // pixels. Halving first avoids that: 1000 to 200 goes 1000, 500, 250, then 200. An axis that
  // reaches its target stays there while the other continues.
  while (step.GetWidth() > 2 * width || step.GetHeight() > 2 * height)
    step = Stretch(step, std::max(width, (step.GetWidth() + 1) / 2), std::max(height, (step.GetHeight() + 1) / 2));
  return Stretch(step, width, height);
}

// Reads only the first 24 bytes and recognises only PNG; other formats return false even if
// LoadFile could read them. The outputs are written only on success.
bool Bitmap::ReadSize(const std::string& path, int* width, int* height) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  unsigned char head[24] = {};
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  const std::size_t got = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  if (got != sizeof head || std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
  // PNG stores numbers with the highest byte first: 00 00 04 00 is 4 * 256 = 1024.
  const auto be32 = [&](int at) {
    return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) | (std::uint32_t{head[at + 2]} << 8) |
           std::uint32_t{head[at + 3]};
  };
  const std::uint32_t w = be32(16), h = be32(20);
  // Beyond what any texture can hold the header is not trusted: the file is read as a whole.
  if (w == 0 || h == 0 || w > 1u << 14 || h > 1u << 14) return false;
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  return true;
}

}  // namespace engine
