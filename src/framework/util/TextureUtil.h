#pragma once

#include <functional>
#include <memory>

#include "engine/render/Bitmap.h"

namespace Framework {

// Screen captures for sharing pictures.
class TextureUtil {
public:
  // Reads the next frame drawn into an RGBA picture and hands it to `done` (null when no
  // frame can be read, e.g. without a renderer).
  static void GetCaptureTexture(std::function<void(std::shared_ptr<engine::Bitmap>)> done);
  // The same frame without its alpha (opaque RGB), as a camera render gives it.
  static void GetCaptureCameraTexture(std::function<void(std::shared_ptr<engine::Bitmap>)> done);
  // A copy scaled down by `scale` (0 < scale ≤ 1; see Bitmap::Scaled); a copy at scale ≥ 1.
  static engine::Bitmap TextureCompress(const engine::Bitmap& source, float scale);
};

}  // namespace Framework
