#include "widgets/LabelFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace meowt {

void SetFittedText(engine::Label& label, std::string_view text, float fontSize, float minFontSize) {
  label.SetText(text);
  label.SetWrap(false);
  label.SetFontSize(fontSize);
  const float width = label.GetGameObject()->GetRect().GetSize().x;
  const float needed = label.GetPreferredSize().x;
  if (width <= 0 || needed <= width) {
    label.SetOverflow(engine::TextOverflow::Overflow);
    return;
  }
  // Glyph advances scale with the size, which lands next to the fitting size; the glyphs'
  // whole-pixel advances can leave that a little too wide, so it steps down a unit at a time.
  float fitted = std::max(minFontSize, static_cast<float>(static_cast<int>(fontSize * width / needed)));
  label.SetFontSize(fitted);
  for (int step = 0; step < 8 && fitted - 1 >= minFontSize && label.GetPreferredSize().x > width; ++step) {
    fitted -= 1;
    label.SetFontSize(fitted);
  }
  label.SetOverflow(label.GetPreferredSize().x > width ? engine::TextOverflow::Clip : engine::TextOverflow::Overflow);
}

}  // namespace meowt
