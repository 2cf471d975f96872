#pragma once

#include <string>
#include <vector>

namespace meowt {

// The game's own command-line options (what the engine's options leave over):
//   --preview ADDRESS  --param VALUE (repeatable)  --editor
struct GameOptions {
  std::string preview;              // a panel address to show alone on a neutral backdrop
  std::vector<std::string> params;  // its arguments (strings), in order
  bool editor = false;              // open the level editor (test builds) instead of the demo

  // Reads the left-over arguments; unknown ones add a line to `warnings`.
  static GameOptions Parse(const std::vector<std::string>& args, std::vector<std::string>* warnings);
  // The summary appended to --help.
  static std::string Usage();
};

}  // namespace meowt
