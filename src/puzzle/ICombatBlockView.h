#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace meowt {

class CombatBlockInstance;

// The view of a guided-level block as level play sees it: created by the screen
// (ICombatScreen::CreateCombatBlockItem), driven by its block instance, destroyed at recycle.
// Implemented by puzzle_view/CombatBlockItem.
class ICombatBlockView : public engine::Component {
public:
  // Stores the block and its tap handler and places the view.
  virtual void Init(CombatBlockInstance* blockIns, std::function<void()> callback) = 0;
  // Fades out, then reports the end to the block.
  virtual void DoFadeClear() = 0;
  // Forgets the block and its handler.
  virtual void OnRecycle() = 0;
};

}  // namespace meowt
