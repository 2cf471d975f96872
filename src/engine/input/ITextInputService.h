#pragma once

#include "engine/core/Math.h"

namespace engine {

// The platform's text entry (the on-screen keyboard on a phone, the IME on desktop). A
// focused InputField starts it and stops it when editing ends; between the two the platform
// delivers TextInput / TextEditing events to the InputQueue. Set with
// EventSystem::SetTextInputService; not owned by the event system.
class ITextInputService {
public:
  virtual ~ITextInputService() = default;
  // Starts text entry; `pixelRect` is the field in window pixels with (x, y) its top-left
  // corner (y down), where the IME places its candidate list.
  virtual void StartTextInput(const Rect& pixelRect) = 0;
  // Stops text entry.
  virtual void StopTextInput() = 0;
  // Whether text entry is on.
  virtual bool IsActive() const = 0;
};

}  // namespace engine
