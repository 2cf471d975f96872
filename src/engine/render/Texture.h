#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Bitmap.h"

namespace engine {

// How a texture's colour relates to its alpha: premultiplied (colour already multiplied by
// alpha; filters without dark fringes) or straight.
enum class AlphaMode { Premultiplied, Straight };

// A picture that can be drawn. It knows its size without a renderer (headless tests) and
// keeps its pixels on the CPU side, so it can be uploaded again to a new renderer; each
// renderer uploads it lazily the first time it is drawn and again after SetPixels. A texture
// with a source (a file, or a function that rebuilds the picture) lets a renderer whose
// driver keeps its own copy drop the CPU pixels after the upload (ReleasePixels); reading
// them again rebuilds them from the source.
// Shared by sprites and labels through std::shared_ptr; destroying it frees the uploads.
class Texture {
public:
  // A texture made from `pixels`, whose colour is in `mode`.
  static std::shared_ptr<Texture> Create(Bitmap pixels, AlphaMode mode = AlphaMode::Premultiplied, std::string name = {});
  // Loads a PNG and premultiplies it; null and a log line when the file cannot be read. The
  // file is its source, read again if the pixels are wanted after ReleasePixels; a PNG whose
  // header gives its size is decoded only when its pixels are first wanted (a picture never
  // drawn holds none; a file whose pixels then do not decode draws blank, logged). With a
  // `scale` below 1 the picture is kept reduced to that fraction of its size (Bitmap::Scaled,
  // after premultiplying) while its source size stays the file's: a picture only ever drawn
  // that much smaller looks the same for a quarter of the memory at half the size.
  static std::shared_ptr<Texture> Load(const std::string& path, float scale = 1.0f);

  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // The size of the pixels kept (and uploaded).
  int GetWidth() const { return m_Width; }
  int GetHeight() const { return m_Height; }
  // The size of the picture as made, in which sprites measure their rectangles: the file's
  // size for a texture loaded reduced, else the size of the pixels.
  int GetSourceWidth() const { return m_SourceWidth; }
  int GetSourceHeight() const { return m_SourceHeight; }
  AlphaMode GetAlphaMode() const { return m_AlphaMode; }
  const std::string& GetName() const { return m_Name; }
  // The CPU copy of the pixels, rebuilt from the source first when it was released.
  const Bitmap& GetPixels() const;
  // Replaces the pixels (and so the size); renderers upload them again before the next draw.
  // The texture no longer has a source: these pixels are the only copy.
  void SetPixels(Bitmap pixels);
  // Copies `region` into the pixels with its top-left at x, y (clipped to the picture), in
  // place (glyph atlas pages); renderers upload the picture again before the next draw.
  // Like SetPixels it leaves the texture without a source.
  void WritePixels(int x, int y, const Bitmap& region);
  // Gives the texture a function that rebuilds its current pixels (same size), so that they
  // may be released; the owner calls it right after Create.
  void SetSource(std::function<Bitmap()> source);
  // Frees the CPU copy when the texture has a source (a renderer calls this once its driver
  // holds the upload); the size stays known. False when the pixels are kept.
  bool ReleasePixels() const;
  // Whether the CPU copy is in memory now.
  bool HasPixels() const { return !m_Released; }
  // A process-unique id; renderers key their uploads by it.
  std::uint64_t GetId() const { return m_Id; }
  // Bumped by SetPixels so renderers know their upload is stale.
  std::uint32_t GetVersion() const { return m_Version; }

  // What the live textures cost: their count, their bytes at 4 a pixel (what a renderer
  // holds for them once drawn) and the bytes of the CPU copies resident now; for memory logs
  // and tests.
  struct Census {
    std::size_t count = 0;
    std::size_t bytes = 0;
    std::size_t cpuBytes = 0;
  };
  static Census Live();
  // Calls `fn` with every live texture, largest first (memory logs).
  static void ForEachLive(const std::function<void(const Texture&)>& fn);
  // Logs the census and the largest live textures by name and size (with --frame-stats).
  static void LogCensus();

private:
  Texture(Bitmap pixels, AlphaMode mode, std::string name);

  // The pixels are a cache of the source once one is set: releasing and rebuilding them
  // changes nothing a reader can see, hence mutable.
  mutable Bitmap m_Pixels;
  mutable bool m_Released = false;
  std::function<Bitmap()> m_Source;
  int m_Width = 0, m_Height = 0;
  int m_SourceWidth = 0, m_SourceHeight = 0;
  AlphaMode m_AlphaMode;
  std::string m_Name;
  std::uint64_t m_Id;
  std::uint32_t m_Version = 1;
  std::size_t m_CensusIndex = 0;  // this texture's place in the live list
};

}  // namespace engine
