#include "sdk/native/LocalGalleryService.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "sdk/SdkLog.h"

namespace sdk {
namespace {

std::string EnvOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The quoted value of the XDG_PICTURES_DIR line of user-dirs.dirs, "$HOME" expanded; empty
// when the line is missing or names neither an absolute path nor one under $HOME.
std::string FromUserDirs(std::string_view text, const std::string& home) {
  std::istringstream lines{std::string(text)};
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, 17, "XDG_PICTURES_DIR=") != 0) continue;
    std::string value = line.substr(start + 17);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) {
      if (home.empty()) return {};
      value = home + value.substr(5);
    }
    if (!value.empty() && value.front() == '/') return value;
  }
  return {};
}

}  // namespace

std::string LocalGalleryService::PicturesFolderFrom(std::string_view variable, std::string_view userDirsText, const std::string& home) {
  if (!variable.empty() && variable.front() == '/') return std::string(variable);
  std::string fromFile = FromUserDirs(userDirsText, home);
  if (!fromFile.empty()) return fromFile;
  return (home.empty() ? std::string(".") : home) + "/Pictures";
}

std::string LocalGalleryService::PicturesFolder() {
  const std::string home = EnvOrEmpty("HOME");
  std::string configHome = EnvOrEmpty("XDG_CONFIG_HOME");
  if (configHome.empty() || configHome.front() != '/') configHome = home + "/.config";
  std::string userDirs;
  if (std::ifstream file(configHome + "/user-dirs.dirs"); file) {
    std::ostringstream text;
    text << file.rdbuf();
    userDirs = text.str();
  }
  return PicturesFolderFrom(EnvOrEmpty("XDG_PICTURES_DIR"), userDirs, home);
}

void LocalGalleryService::SaveImageToGallery(const engine::Bitmap& picture, const std::string& album, const std::string& fileName,
                                             SaveCallback done) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(m_Root.empty() ? PicturesFolder() : m_Root) / album;
  const fs::path name(fileName);
  // A file name that tries to leave the album is not a gallery name.
  if (fileName.empty() || name.has_parent_path() || fileName == "." || fileName == "..") {
    SdkLog::Error("Gallery: refused file name '" + fileName + "'");
    if (done) done(false, "");
    return;
  }
  std::error_code ec;
  fs::create_directories(folder, ec);
  fs::path target = folder / name;
  for (int n = 2; fs::exists(target, ec); ++n)
    target = folder / (name.stem().string() + "-" + std::to_string(n) + name.extension().string());
  if (!picture.SaveRgbPng(target.string())) {
    SdkLog::Error("Gallery: could not write " + target.string());
    if (done) done(false, "");
    return;
  }
  if (done) done(true, target.string());
}

}  // namespace sdk
