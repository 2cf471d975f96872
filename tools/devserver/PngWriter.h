#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace meowt::devserver {

// Encodes 8-bit RGBA pixels (rows top to bottom) as a PNG file with libpng; empty when
// libpng refuses the picture.
std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba);

// The server's test picture: pixel (x, y) has red = x mod 256, green = y mod 256, blue 128
// and full opacity, so a client can check size and channel order.
std::vector<std::uint8_t> MakeTestPattern(int width, int height);

// The sample campaign picture: a cream card with warm, soft circles (the look of the game's
// dialogs), for trying the reservation offer by hand.
std::vector<std::uint8_t> MakeCampaignPicture(int width, int height);

}  // namespace meowt::devserver
