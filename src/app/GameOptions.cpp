#include "app/GameOptions.h"

namespace meowt {

GameOptions GameOptions::Parse(const std::vector<std::string>& args, std::vector<std::string>* warnings) {
  GameOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    const bool hasValue = i + 1 < args.size();
    if (name == "--preview" && hasValue) {
      o.preview = args[++i];
    } else if (name == "--param" && hasValue) {
      o.params.push_back(args[++i]);
    } else if (name == "--editor") {
      o.editor = true;
    } else if (warnings != nullptr) {
      warnings->push_back("Unknown option \"" + name + "\" ignored");
    }
  }
  return o;
}

std::string GameOptions::Usage() {
  return "  --preview ADDRESS   show one panel alone (its show animation run to the end)\n"
         "  --param VALUE       an argument for the previewed panel (repeatable)\n"
         "  --editor            open the level editor (test builds); --param N opens level N\n";
}

}  // namespace meowt
