#pragma once

#include <string>
#include <string_view>

#include "platform/MainEvent.h"

namespace meowt {

// The name editor's saving rule, apart from its panel: a typed name that the sensitive-word
// filter would change is not saved (the input is to show the masked text and the hint
// dialog opens); the current name again just closes; any other name is saved into the
// player record and announced with "ChangeName". Owned by the name dialog; each Save takes
// effect at once. Main thread.
class NameEditor {
public:
  // The event broadcast (no payload) after a new name has been saved.
  static constexpr const char* kChangeNameEvent = MainEvent::ChangeName;

  // What the dialog does after a save press.
  enum class Outcome {
    Unchanged,   // the name is the saved one: close, nothing saved or announced
    Rejected,    // blocked words: show `masked` in the input, open the hint, stay open
    Undrawable,  // characters that would show as boxes: show `masked` (without them), stay open
    Saved,       // saved and announced: close
  };

  // The answer to one save press.
  struct Result {
    Outcome outcome = Outcome::Unchanged;
    // The filter's text (blocked words as "*"), or for Undrawable the text without what cannot
    // be drawn; the input text itself otherwise.
    std::string masked;
  };

  // Runs the save rule on the input's `text`.
  Result Save(std::string_view text) const;
};

}  // namespace meowt
