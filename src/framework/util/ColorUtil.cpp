/*
 * Brings the accepted spellings of an HTML colour to one form, lets the engine parse it, then
 * applies the caller's alpha.
 */
#include "framework/util/ColorUtil.h"

#include <string>

#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"

namespace Framework {

engine::Color ColorUtil::ColorHtmlString(std::string_view htmlStr, float alpha) {
  std::string text(htmlStr);
  if (text.empty() || text[0] != '#') text.insert(text.begin(), '#');
  // Doubles each digit of the short form: "f80" became "#f80" above and becomes "#ff8800" here.
  if (text.size() == 4) text = std::string{'#', text[1], text[1], text[2], text[2], text[3], text[3]};
  engine::Color c;
  if (!engine::Prefab::ParseColor(text, &c)) {
    engine::Log::Warning("ColorUtil: '" + std::string(htmlStr) + "' is not an HTML colour");
    return engine::Color::White().WithAlpha(alpha);
  }
  return c.WithAlpha(alpha);
}

}  // namespace Framework
