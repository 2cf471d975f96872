#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace meowt {

// What a player following the tutorial would tap now, read off the screen's state: the guide
// overlay's awake animation button, its text card, the click area the finger points at, the
// success dialog's close once it allows it, or, while no overlay covers a level, its cats.
// Shared by the guide driver and the page test's query (test builds). Main thread only.
struct GuideTap {
  enum class Mode { None, Wait, Animation, Text, Target, Success, Cats };
  Mode mode = Mode::None;
  std::string id;         // the guide's current id (empty once the guide is complete)
  bool complete = false;  // the whole tutorial is finished
  // Where to tap, in world space: one point, or one per cat in the Cats mode.
  std::vector<engine::Vec2> points;
  // The Target mode's click area in world space (the lit cut-out's inside).
  engine::Rect area;
};

// The tap the screen asks for now.
GuideTap NextGuideTap();

// `tap` as one line of JSON for a driver outside the process: the mode's name, the id, the
// points and the click area as fractions of the window (0 to 1 from the top left corner, as a
// page scales them onto its canvas).
std::string DescribeGuideTap(const GuideTap& tap);

const char* GuideTapModeName(GuideTap::Mode mode);

}  // namespace meowt
