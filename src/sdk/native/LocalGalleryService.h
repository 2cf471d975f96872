#pragma once

#include <string>
#include <string_view>

#include "sdk/native/IGalleryService.h"

namespace sdk {

// Desktop gallery: an album is a folder under the user's pictures folder (XDG_PICTURES_DIR
// from the environment or from user-dirs.dirs, else ~/Pictures). A name already taken gets
// a "-2", "-3", ... suffix, so a second capture within the same second keeps both files.
// Answers at once.
class LocalGalleryService final : public IGalleryService {
public:
  // Uses `root` as the pictures folder instead of the user's (tests); empty = the user's.
  explicit LocalGalleryService(std::string root = {}) : m_Root(std::move(root)) {}

  void SaveImageToGallery(const engine::Bitmap& picture, const std::string& album, const std::string& fileName, SaveCallback done) override;

  // The user's pictures folder as the desktop defines it, read from the environment.
  static std::string PicturesFolder();
  // The pictures folder given the XDG_PICTURES_DIR variable (may be empty), the text of
  // user-dirs.dirs (may be empty) and the home folder: the variable when absolute, else the
  // file's XDG_PICTURES_DIR line ("$HOME/..." or absolute), else home + "/Pictures".
  static std::string PicturesFolderFrom(std::string_view variable, std::string_view userDirsText, const std::string& home);

private:
  std::string m_Root;
};

}  // namespace sdk
