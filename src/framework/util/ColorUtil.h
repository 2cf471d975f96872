#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace Framework {

// Colour helpers.
class ColorUtil {
public:
  // The colour of an HTML colour text ("#RRGGBB", "RRGGBB", "#RGB", "#RRGGBBAA"; a "#" is put
  // in front when missing) with `alpha`; white with `alpha` when the text is not a colour.
  static engine::Color ColorHtmlString(std::string_view htmlStr, float alpha);
};

}  // namespace Framework
