#pragma once

#include <functional>
#include <string>

#include "engine/render/Bitmap.h"

namespace sdk {

// The device's picture gallery: the desktop build writes into the user's pictures folder,
// an Android build calls the phone's gallery through JNI; tests use a scriptable fake.
class IGalleryService {
public:
  // The gallery's answer: whether the picture was stored, and where (empty on failure).
  using SaveCallback = std::function<void(bool success, const std::string& path)>;

  virtual ~IGalleryService() = default;
  // Stores `picture` as an opaque RGB PNG named `fileName` in the album `album`; `done`
  // hears the answer exactly once, on the main thread (possibly before this returns).
  virtual void SaveImageToGallery(const engine::Bitmap& picture, const std::string& album, const std::string& fileName,
                                  SaveCallback done) = 0;

  // The service in use (the local one unless another was set).
  static IGalleryService& Current();
  // Makes `service` current (not owned; null restores the local one).
  static void SetCurrent(IGalleryService* service);
};

}  // namespace sdk
