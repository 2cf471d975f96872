#include "engine/input/SdlTextInputService.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/input/InputQueue.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace engine {
namespace {

#ifdef __EMSCRIPTEN__
// The page's text bridge (tools/web/pre.js): a hidden input over the field takes what an
// input method composes and commits, which SDL's key presses never see.
EM_JS(void, PageTextStart, (int x, int y, int w, int h), {
  if (Module.meowtTextStart) Module.meowtTextStart(x, y, w, h);
});
EM_JS(void, PageTextStop, (), {
  if (Module.meowtTextStop) Module.meowtTextStop();
});
#endif

// A window coordinate; nonsense (NaN, huge) becomes something SDL can take.
int ToPixel(float v) { return std::isfinite(v) ? static_cast<int>(std::lround(std::clamp(v, -1e6f, 1e6f))) : 0; }

}  // namespace

SdlTextInputService::SdlTextInputService() { SDL_StopTextInput(); }

void SdlTextInputService::StartTextInput(const Rect& pixelRect) {
  SDL_Rect r{ToPixel(pixelRect.x), ToPixel(pixelRect.y), ToPixel(pixelRect.width), ToPixel(pixelRect.height)};
  SDL_SetTextInputRect(&r);
  SDL_StartTextInput();
#ifdef __EMSCRIPTEN__
  PageTextStart(r.x, r.y, r.w, r.h);
#endif
  m_Active = true;
}

void SdlTextInputService::StopTextInput() {
  SDL_StopTextInput();
#ifdef __EMSCRIPTEN__
  PageTextStop();
#endif
  m_Active = false;
}

void SdlTextInputService::DeliverCommitted(std::string_view utf8) {
  if (utf8.empty()) return;
  InputEvent e;
  e.type = InputEvent::Type::TextInput;
  e.text = std::string(utf8);
  InputQueue::Push(std::move(e));
}

void SdlTextInputService::DeliverComposition(std::string_view utf8) {
  InputEvent e;
  e.type = InputEvent::Type::TextEditing;
  e.text = std::string(utf8);
  // The caret at the composition's end, in code points.
  e.editStart = static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
  InputQueue::Push(std::move(e));
}

}  // namespace engine

#ifdef __EMSCRIPTEN__
// Called by the page's text bridge with UTF-8 text.
extern "C" EMSCRIPTEN_KEEPALIVE void meowt_text_commit(const char* utf8) {
  if (utf8 != nullptr) engine::SdlTextInputService::DeliverCommitted(utf8);
}
extern "C" EMSCRIPTEN_KEEPALIVE void meowt_text_compose(const char* utf8) {
  engine::SdlTextInputService::DeliverComposition(utf8 != nullptr ? utf8 : "");
}
#endif
