/*
 * Fetches frames from the running app through callbacks and makes smaller copies of pictures.
 */
#include "framework/util/TextureUtil.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/App.h"

namespace Framework {

void TextureUtil::GetCaptureTexture(std::function<void(std::shared_ptr<engine::Bitmap>)> done) {
  engine::App* app = engine::App::Current();
  if (app == nullptr) {
    if (done) done(nullptr);
    return;
  }
  app->RequestCapture([done = std::move(done)](const engine::Bitmap* frame) {
    // Hands on a copy, so the receiver's picture does not depend on the lifetime of `frame`.
    if (done) done(frame != nullptr ? std::make_shared<engine::Bitmap>(*frame) : nullptr);
  });
}

void TextureUtil::GetCaptureCameraTexture(std::function<void(std::shared_ptr<engine::Bitmap>)> done) {
  GetCaptureTexture([done = std::move(done)](std::shared_ptr<engine::Bitmap> frame) {
    // Every fourth byte from index 3 is a pixel's alpha.
    if (frame)
      for (std::size_t i = 3; i < frame->Bytes().size(); i += 4) frame->Bytes()[i] = 255;
    if (done) done(std::move(frame));
  });
}

engine::Bitmap TextureUtil::TextureCompress(const engine::Bitmap& source, float scale) {
  if (scale >= 1 || source.IsEmpty()) return source;
  // Lifts a tiny, zero or negative scale so the longer side keeps about one pixel: 200 by 100 has
  // a floor of 0.005 and ends as 1 by 1.
  scale = std::max(scale, 1.0f / static_cast<float>(std::max(source.GetWidth(), source.GetHeight())));
  const int w = std::max(1, static_cast<int>(std::lround(source.GetWidth() * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(source.GetHeight() * scale)));
  return source.Scaled(w, h);
}

}  // namespace Framework
