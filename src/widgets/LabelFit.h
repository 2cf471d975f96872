#pragma once

#include <string_view>

#include "engine/ui/Label.h"

namespace meowt {

// Sets a one-line label's text at `fontSize`, or smaller when that is wider than the label's
// rectangle: the size shrinks until the line fits, but not below `minFontSize`; text still too
// wide is clipped at the rectangle's edges instead of running over its neighbours. Used for
// texts the player chooses (the display name), whose length the layout cannot know.
void SetFittedText(engine::Label& label, std::string_view text, float fontSize, float minFontSize);

}  // namespace meowt
