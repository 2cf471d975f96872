#include "engine/assets/ContentPacks.h"

namespace engine {

// The desktop installs all of the content with the game.
bool ContentPacks::IsReady(std::string_view) { return true; }

bool ContentPacks::AllReady() { return true; }

PackProgress ContentPacks::Progress(std::string_view) { return {}; }

}  // namespace engine
