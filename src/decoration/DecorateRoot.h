#pragma once

#include <functional>

namespace meowt {

// What the decorate screen needs from the home root that carries it (the home root implements
// it; the decoration folder cannot name the home folder's classes): the room's zoom and pan, the
// hand-back to the home menu, and closing the tap effects before a picture.
class DecorateRoot {
public:
  virtual ~DecorateRoot() = default;
  // Zooms the room to `scale` over 0.3 s (a running zoom is killed), then calls `onComplete`.
  virtual void DoDecorateScale(float scale, std::function<void()> onComplete) = 0;
  // Pans the room to anchored Y `offsetY` over 0.3 s (a running pan is killed), then calls `onComplete`.
  virtual void DoDecorateOffset(float offsetY, std::function<void()> onComplete) = 0;
  // Shows the home menu again (the decorate screen has been left).
  virtual void DisplayMainMenu() = 0;
  // Closes every tap effect on screen.
  virtual void CloseAllClickEffects() = 0;
};

}  // namespace meowt
