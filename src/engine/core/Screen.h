#pragma once

#include "engine/core/Math.h"

namespace engine {

// The window and the canvas fitted into it. The canvas keeps the reference resolution's
// scale (1080 × 1920 fitted inside the window) and extends along the longer side, so extra
// space widens or heightens the canvas and anchors keep edges at the window's edges.
// World (canvas) space has its origin at the window centre, y up; pixels have y down.
class Screen {
public:
  static constexpr Vec2 kReferenceResolution{1080, 1920};

  // Sets the drawable size in pixels and refits the canvas (updates World::Get()).
  static void SetPixelSize(int width, int height);
  static int PixelWidth();
  static int PixelHeight();
  // Pixels per canvas unit.
  static float Scale();
  // The canvas size in canvas units.
  static Vec2 CanvasSize();
  // A window pixel (y down) in world space.
  static Vec2 PixelToWorld(Vec2 pixel);
  // A world point in window pixels (y down).
  static Vec2 WorldToPixel(Vec2 world);
  // The insets in pixels (left, top, right, bottom) that a phone's notch or rounded corners
  // cover; zero on desktop. The platform layer sets them.
  static void SetSafeInsets(float left, float top, float right, float bottom);
  static Rect SafeInsets();
  // The canvas fitted into a window of `width` × `height` pixels, and its scale.
  static void Fit(int width, int height, Vec2* canvasSize, float* scale);
};

}  // namespace engine
