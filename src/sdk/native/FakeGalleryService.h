#pragma once

#include <string>
#include <vector>

#include "sdk/native/IGalleryService.h"

namespace sdk {

// Records every save and answers as scripted: at once (the default) or when Answer() is
// called; `refuse` answers failure with an empty path, like a gallery without permission.
class FakeGalleryService final : public IGalleryService {
public:
  struct Save {
    engine::Bitmap picture;
    std::string album;
    std::string fileName;
  };

  void SaveImageToGallery(const engine::Bitmap& picture, const std::string& album, const std::string& fileName,
                          SaveCallback done) override {
    saves.push_back({picture, album, fileName});
    pending = std::move(done);
    if (answerAtOnce) Answer();
  }
  // Delivers the scripted answer to the last save still waiting for one.
  void Answer() {
    if (!pending) return;
    SaveCallback done = std::move(pending);
    pending = nullptr;
    if (refuse)
      done(false, "");
    else
      done(true, "/gallery/" + saves.back().album + "/" + saves.back().fileName);
  }

  bool answerAtOnce = true;
  bool refuse = false;
  std::vector<Save> saves;
  SaveCallback pending;
};

}  // namespace sdk
