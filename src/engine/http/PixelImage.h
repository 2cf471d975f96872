#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A decoded picture in memory: 8-bit RGBA, rows from top to bottom, no padding. Produced by
// image downloads; the renderer turns it into a texture.
struct PixelImage {
  int width = 0;
  int height = 0;
  // width * height * 4 bytes: R, G, B, A for each pixel.
  std::vector<std::uint8_t> rgba;

  // The largest width or height Decode accepts; bigger pictures are refused before decoding.
  static constexpr int kMaxSide = 8192;

  // Decodes a PNG or JPEG from `bytes`. The size its header declares is read and checked
  // against kMaxSide before the decoder runs or anything is allocated; other formats, and
  // headers that cannot be read, are refused. On failure returns nothing and puts the reason
  // in `error`. Safe on any thread.
  static std::optional<PixelImage> Decode(std::string_view bytes, std::string* error);
  // Frees what the decoder keeps for the calling thread (SDL's error text); a thread that
  // decoded calls it before it ends.
  static void ReleaseThreadState();
};

}  // namespace engine
