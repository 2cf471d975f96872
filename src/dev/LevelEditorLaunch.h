#pragma once

#include <string>
#include <vector>

namespace meowt {

// Opens the level editor screen as the game's only panel: instantiates the start layout
// (the panel manager and its layers) when it is not there yet, then shows the editor with
// `params` (the first, if any, is the level number to open; "1" when none is given). False,
// with an error log, when the layout or the editor does not load. The caller decides
// whether the build may show the editor at all (test builds only).
bool StartLevelEditor(const std::vector<std::string>& params);

}  // namespace meowt
