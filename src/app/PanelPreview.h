#pragma once

#include <string>
#include <vector>

namespace engine {
class App;
}

namespace meowt {

// Opens one panel alone on a neutral backdrop through the panel manager, for designers and
// screenshot tests; the toast address shows a toast with the first parameter instead.
// Returns the number of frames to run so that the show animation has ended (or the toast
// is in full view); false when the panel does not open.
bool StartPanelPreview(const std::string& address, const std::vector<std::string>& params, int* frames);

}  // namespace meowt
