/*
 * Draws two kinds of RGBA picture in memory and encodes such pixels as PNG through libpng's
 * simplified API. The drawing functions return tightly packed rows, four bytes per pixel, which is
 * the layout EncodePng() reads.
 */
#include "devserver/PngWriter.h"

#include <png.h>

namespace meowt::devserver {

// The vector must hold width * height * 4 bytes, as libpng gets only its pointer. The row stride
// of 0 passed below means rows without padding.
std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // The first call only measures; the second writes into a buffer of that size.
  if (!png_image_write_get_memory_size(image, size, 0, rgba.data(), 0, nullptr)) return {};
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr)) return {};
  out.resize(size);
  return out;
}

std::vector<std::uint8_t> MakeTestPattern(int width, int height) {
  // Widened before multiplying so that the product is not computed in int.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // In a picture 16 wide, pixel (2, 1) starts at byte (1 * 16 + 2) * 4 = 72.
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
      p[0] = static_cast<std::uint8_t>(x & 0xFF);
      p[1] = static_cast<std::uint8_t>(y & 0xFF);
      p[2] = 128;
      p[3] = 255;
    }
  return rgba;
}

std::vector<std::uint8_t> MakeCampaignPicture(int width, int height) {
  struct Spot {
    float x, y, r;
    std::uint8_t red, green, blue;
  };
  // Positions and radii as fractions of the height; colours from the game's palette.
  const Spot spots[] = {{0.30f, 0.45f, 0.38f, 0xFF, 0x9F, 0x43},
                        {0.95f, 0.30f, 0.30f, 0x7B, 0xC8, 0xF6},
                        {1.55f, 0.60f, 0.42f, 0x7E, 0xD9, 0x57},
                        {2.10f, 0.35f, 0.25f, 0xFF, 0x5A, 0x5F}};
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      float r = 0xFF, g = 0xF6, b = 0xE9;
      for (const Spot& s : spots) {
        // Both axes are divided by the height, which keeps the circles round. At 720 x 360 x runs
        // from 0 to 2, so the last spot, centred at 2.10, shows only its left edge.
        const float dx = static_cast<float>(x) / height - s.x, dy = static_cast<float>(y) / height - s.y;
        const float d = dx * dx + dy * dy;
        if (d < s.r * s.r) {
          // Green under the first spot alone becomes 246 * 0.45 + 159 * 0.55 = 198.15, stored as
          // 198. Overlaps blend in array order.
          const float a = 0.55f;
          r = r * (1 - a) + s.red * a;
          g = g * (1 - a) + s.green * a;
          b = b * (1 - a) + s.blue * a;
        }
      }
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      p[0] = static_cast<std::uint8_t>(r);
      p[1] = static_cast<std::uint8_t>(g);
      p[2] = static_cast<std::uint8_t>(b);
      p[3] = 0xFF;
    }
  }
  return rgba;
}

}  // namespace meowt::devserver
