#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// Implemented by a text component (Label) that an InputField drives: the field hands it the
// text to show and asks where the caret goes. The field reaches the component through a
// Ref<Component>, so a destroyed label simply stops being updated.
class ITextView {
public:
  virtual ~ITextView() = default;
  // Shows `utf8` (already includes an IME composition at the caret).
  virtual void SetText(std::string_view utf8) = 0;
  // The x, in the text component's local space, of the caret placed before the code point
  // `index` of the shown text (index = code point count: after the last one).
  virtual float GetCaretLocalX(std::size_t index) const = 0;
};

}  // namespace engine
