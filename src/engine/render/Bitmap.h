#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// One RGBA pixel, 8 bits a channel.
struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba8&) const = default;
};

// A CPU-side picture: width × height RGBA pixels, rows top to bottom. Used for texture
// sources, rasterised text and frames read back from the renderer. Owns its pixels.
class Bitmap {
public:
  Bitmap() = default;
  // A picture of the given size filled with `fill`.
  Bitmap(int width, int height, Rgba8 fill = {});

  int GetWidth() const { return m_Width; }
  int GetHeight() const { return m_Height; }
  bool IsEmpty() const { return m_Width <= 0 || m_Height <= 0; }
  // The pixel at column x, row y (0, 0 = top left); out of range reads as transparent.
  Rgba8 At(int x, int y) const;
  // Writes one pixel; out of range does nothing.
  void Set(int x, int y, Rgba8 value);
  // The bytes, 4 per pixel, row after row (pitch = width × 4).
  std::vector<std::uint8_t>& Bytes() { return m_Bytes; }
  const std::vector<std::uint8_t>& Bytes() const { return m_Bytes; }

  // A copy resized to `width` × `height` by SDL's linear scaler; a reduction by more than
  // half goes in halving steps, so every source pixel counts (a box filter in effect).
  // Empty for an empty picture or size.
  Bitmap Scaled(int width, int height) const;
  // Multiplies colour by alpha in place (straight → premultiplied).
  void Premultiply();
  // Loads a PNG (or any format SDL_image reads) as straight RGBA; false and a log line on failure.
  bool LoadFile(const std::string& path);
  // Reads a PNG file's width and height from its header without decoding it; false when the
  // file is not a readable PNG or claims a side over 16384 pixels.
  static bool ReadSize(const std::string& path, int* width, int* height);
  // Writes the picture as a PNG; false and a log line on failure.
  bool SavePng(const std::string& path) const;
  // Writes the picture as a 24-bit RGB PNG (alpha dropped, for opaque screen pictures);
  // false and a log line on failure.
  bool SaveRgbPng(const std::string& path) const;

private:
  int m_Width = 0;
  int m_Height = 0;
  std::vector<std::uint8_t> m_Bytes;
};

}  // namespace engine
