#pragma once

#include <string_view>

#include "engine/input/ITextInputService.h"

namespace engine {

// Text entry through SDL: SDL_StartTextInput / SDL_StopTextInput with the field's rectangle
// given to SDL_SetTextInputRect for the IME. SDL turns text input on at start-up on desktop,
// so the constructor turns it off until a field asks; construct it after SDL_Init(VIDEO).
// The App owns it and hands it to EventSystem::SetTextInputService.
class SdlTextInputService final : public ITextInputService {
public:
  SdlTextInputService();
  void StartTextInput(const Rect& pixelRect) override;
  void StopTextInput() override;
  bool IsActive() const override { return m_Active; }

  // Text from outside SDL's events (the browser page's input-method bridge) onto the input
  // queue as SDL's own would arrive: a commit (empty text is ignored) and a composition (empty
  // ends it), its caret at its end.
  static void DeliverCommitted(std::string_view utf8);
  static void DeliverComposition(std::string_view utf8);

private:
  bool m_Active = false;
};

}  // namespace engine
