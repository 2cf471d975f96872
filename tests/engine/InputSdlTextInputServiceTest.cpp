/*
 * Checks that SDL's text-input state and the service's own IsActive agree before, during and after
 * a request, and that a rectangle holding NaN, a negative and a huge value still starts input.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <limits>

#include "engine/input/SdlTextInputService.h"

namespace {

// SDL's own text-input switch follows the service (offscreen video driver, no window).
TEST(InputSdlTextInputServiceTest, StartAndStopSwitchSdlTextInput) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL video: " << SDL_GetError();
  {
    // The inner scope destroys the service before the video subsystem it works on is shut down.
    engine::SdlTextInputService service;
    EXPECT_FALSE(SDL_IsTextInputActive()) << "off until a field asks";
    EXPECT_FALSE(service.IsActive());
    service.StartTextInput({120, 355, 300, 50});
    EXPECT_TRUE(SDL_IsTextInputActive());
    EXPECT_TRUE(service.IsActive());
    service.StopTextInput();
    EXPECT_FALSE(SDL_IsTextInputActive());
    EXPECT_FALSE(service.IsActive());
    service.StartTextInput({std::numeric_limits<float>::quiet_NaN(), 0, -1, 1e30f});  // nonsense rectangles are harmless
    EXPECT_TRUE(service.IsActive());
    service.StopTextInput();
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

}  // namespace
