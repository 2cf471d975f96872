#pragma once

#include <string_view>

namespace engine {

// How much of a content pack has arrived, in bytes (total 0 while its size is not known yet).
struct PackProgress {
  double loaded = 0;
  double total = 0;
};

// The game's content as packs that arrive while the game runs (the browser page: "start"
// before the game starts, then "game" and "more" in the background). A build that has all of
// its content from the start (the desktop) reports every pack ready. Main thread only.
class ContentPacks {
public:
  // Whether the pack named `pack` has arrived whole.
  static bool IsReady(std::string_view pack);
  // Whether every pack has arrived.
  static bool AllReady();
  // The bytes of `pack` fetched so far.
  static PackProgress Progress(std::string_view pack);
};

}  // namespace engine
