#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace meowt {

class CombatCatInstance;

// The view of one cat as level play sees it: a component the screen creates (ICombatScreen::
// CreateCombatCatItem) and the cat's instance drives. Each animation reports its end back to
// the instance. Implemented by puzzle_view/CombatCatItem; destroyed by the instance at recycle.
class ICombatCatView : public engine::Component {
public:
  // Stores the cat and its tap handler, shows the skin `skinId` and places the view.
  virtual void Init(CombatCatInstance* catIns, const std::string& skinId, std::function<void()> callback) = 0;
  // Slides to `pos` (board units) over `time` s; a zero-length slide bumps at once.
  virtual void DoMove(engine::Vec2 pos, float time, bool isPlayHit) = 0;
  // Half-turn of the picture to the cat's new direction.
  virtual void FlipCat() = 0;
  // Fades out, then reports the clear.
  virtual void DoFadeClear() = 0;
  // Fades out, then reports the grab.
  virtual void DoFadeGarb() = 0;
  // Plays the bump.
  virtual void PlayHitAnimation() = 0;
  // Forgets the cat and its handler; later animation ends report nothing.
  virtual void OnRecycle() = 0;
};

}  // namespace meowt
