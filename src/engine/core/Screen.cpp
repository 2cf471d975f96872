/*
 * Keeps the window's pixel size, the canvas fitted into it and the scale between them in one
 * process-wide state, and converts points with them. SetPixelSize refreshes all three together and
 * hands the canvas to the world, from which root objects take their parent rectangle.
 */
#include "engine/core/Screen.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {
namespace {

struct ScreenState {
  int width = 540;
  int height = 960;
  float scale = 0.5f;
  Vec2 canvas{1080, 1920};
  Rect safeInsets;  // x = left, y = top, width = right, height = bottom
};

ScreenState& State() {
  static ScreenState s;
  return s;
}

}  // namespace

void Screen::Fit(int width, int height, Vec2* canvasSize, float* scale) {
  // At least one pixel each way keeps the scale above zero for the divisions below.
  width = std::max(width, 1);
  height = std::max(height, 1);
  // The smaller ratio wins: a 1080 × 1080 window gives min(1, 0.5625) = 0.5625 and a canvas of
  // 1920 × 1920.
  const float s = std::min(static_cast<float>(width) / kReferenceResolution.x, static_cast<float>(height) / kReferenceResolution.y);
  if (scale != nullptr) *scale = s;
  if (canvasSize != nullptr) *canvasSize = {static_cast<float>(width) / s, static_cast<float>(height) / s};
}

void Screen::SetPixelSize(int width, int height) {
  ScreenState& st = State();
  st.width = std::max(width, 1);
  st.height = std::max(height, 1);
  Fit(st.width, st.height, &st.canvas, &st.scale);
  World::Get().SetCanvasSize(st.canvas);
}

int Screen::PixelWidth() { return State().width; }
int Screen::PixelHeight() { return State().height; }
float Screen::Scale() { return State().scale; }
Vec2 Screen::CanvasSize() { return State().canvas; }

void Screen::SetSafeInsets(float left, float top, float right, float bottom) { State().safeInsets = {left, top, right, bottom}; }
Rect Screen::SafeInsets() { return State().safeInsets; }

Vec2 Screen::PixelToWorld(Vec2 pixel) {
  const ScreenState& st = State();
  // In a 540 × 960 window at scale 0.5, pixel (0, 0) becomes (-540, 960).
  return {(pixel.x - st.width / 2.0f) / st.scale, (st.height / 2.0f - pixel.y) / st.scale};
}

Vec2 Screen::WorldToPixel(Vec2 world) {
  const ScreenState& st = State();
  return {world.x * st.scale + st.width / 2.0f, st.height / 2.0f - world.y * st.scale};
}

}  // namespace engine
