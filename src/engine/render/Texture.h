#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Bitmap.h"

namespace engine {

// How a texture's colour relates to its alpha: premultiplied (colour already multiplied by
// alpha; filters without dark fringes) or straight.
enum class AlphaMode { Premultiplied, Straight };

// A picture that can be drawn. It keeps its pixels on the CPU side, so it knows its size
// without a renderer (headless tests) and can be uploaded again to a new renderer; each
// renderer uploads it lazily the first time it is drawn and again after SetPixels.
// Shared by sprites and labels through std::shared_ptr; destroying it frees the uploads.
class Texture {
public:
  // A texture made from `pixels`, whose colour is in `mode`.
  static std::shared_ptr<Texture> Create(Bitmap pixels, AlphaMode mode = AlphaMode::Premultiplied, std::string name = {});
  // Loads a PNG and premultiplies it; null and a log line when the file cannot be read.
  static std::shared_ptr<Texture> Load(const std::string& path);

  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int GetWidth() const { return m_Pixels.GetWidth(); }
  int GetHeight() const { return m_Pixels.GetHeight(); }
  AlphaMode GetAlphaMode() const { return m_AlphaMode; }
  const std::string& GetName() const { return m_Name; }
  // The CPU copy of the pixels.
  const Bitmap& GetPixels() const { return m_Pixels; }
  // Replaces the pixels (and so the size); renderers upload them again before the next draw.
  void SetPixels(Bitmap pixels);
  // Copies `region` into the pixels with its top-left at x, y (clipped to the picture), in
  // place (glyph atlas pages); renderers upload the picture again before the next draw.
  void WritePixels(int x, int y, const Bitmap& region);
  // A process-unique id; renderers key their uploads by it.
  std::uint64_t GetId() const { return m_Id; }
  // Bumped by SetPixels so renderers know their upload is stale.
  std::uint32_t GetVersion() const { return m_Version; }

private:
  Texture(Bitmap pixels, AlphaMode mode, std::string name);

  Bitmap m_Pixels;
  AlphaMode m_AlphaMode;
  std::string m_Name;
  std::uint64_t m_Id;
  std::uint32_t m_Version = 1;
};

}  // namespace engine
