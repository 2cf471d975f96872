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
    if (done) done(frame != nullptr ? std::make_shared<engine::Bitmap>(*frame) : nullptr);
  });
}

void TextureUtil::GetCaptureCameraTexture(std::function<void(std::shared_ptr<engine::Bitmap>)> done) {
  GetCaptureTexture([done = std::move(done)](std::shared_ptr<engine::Bitmap> frame) {
    if (frame)
      for (std::size_t i = 3; i < frame->Bytes().size(); i += 4) frame->Bytes()[i] = 255;
    if (done) done(std::move(frame));
  });
}

engine::Bitmap TextureUtil::TextureCompress(const engine::Bitmap& source, float scale) {
  if (scale >= 1 || source.IsEmpty()) return source;
  scale = std::max(scale, 1.0f / static_cast<float>(std::max(source.GetWidth(), source.GetHeight())));
  const int w = std::max(1, static_cast<int>(std::lround(source.GetWidth() * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(source.GetHeight() * scale)));
  engine::Bitmap out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int x0 = x * source.GetWidth() / w, x1 = std::max(x0 + 1, (x + 1) * source.GetWidth() / w);
      const int y0 = y * source.GetHeight() / h, y1 = std::max(y0 + 1, (y + 1) * source.GetHeight() / h);
      unsigned r = 0, g = 0, b = 0, a = 0, n = 0;
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
          const engine::Rgba8 p = source.At(sx, sy);
          r += p.r, g += p.g, b += p.b, a += p.a, ++n;
        }
      out.Set(x, y, {static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n), static_cast<std::uint8_t>(b / n),
                     static_cast<std::uint8_t>(a / n)});
    }
  return out;
}

}  // namespace Framework
