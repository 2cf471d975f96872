/*
 * Keeps a picture's size apart from its pixels, so that the pixels can come and go. When the
 * file's header gives the size, Load records just that and a rebuilding function; GetPixels runs
 * the function when the pixels are wanted, and ReleasePixels drops them again. SetPixels and
 * WritePixels change the picture itself, so they discard the function and bump the version. A
 * process-wide list, joined in the constructor and left in the destructor, feeds the memory logs.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace engine {
namespace {

// Ids start at 1 and are not handed out again, so an upload kept under a destroyed texture's id
// cannot be taken for a newer one's.
std::uint64_t NextId() {
  static std::uint64_t next = 0;
  return ++next;
}

// Every live texture, so that memory logs can say what is resident; a texture knows its
// place, so leaving the list is a swap with the last one.
std::vector<const Texture*>& LiveList() {
  // Allocated once and not freed, so textures destroyed while statics are being torn down can
  // still leave the list.
  static auto* list = new std::vector<const Texture*>();
  return *list;
}

}  // namespace

Texture::Texture(Bitmap pixels, AlphaMode mode, std::string name)
    : m_Pixels(std::move(pixels)),
      m_Width(m_Pixels.GetWidth()),
      m_Height(m_Pixels.GetHeight()),
      m_SourceWidth(m_Width),
      m_SourceHeight(m_Height),
      m_AlphaMode(mode),
      m_Name(std::move(name)),
      m_Id(NextId()) {
  m_CensusIndex = LiveList().size();
  LiveList().push_back(this);
}

std::shared_ptr<Texture> Texture::Create(Bitmap pixels, AlphaMode mode, std::string name) {
  return std::shared_ptr<Texture>(new Texture(std::move(pixels), mode, std::move(name)));
}

std::shared_ptr<Texture> Texture::Load(const std::string& path, float scale) {
  // A PNG's size is in its header, so the picture is decoded only when first wanted (its
  // first upload): a picture that is never drawn costs no pixels. Other files are read now.
  int sourceWidth = 0, sourceHeight = 0;
  const bool deferred = Bitmap::ReadSize(path, &sourceWidth, &sourceHeight);
  Bitmap pixels;
  if (!deferred) {
    if (!pixels.LoadFile(path)) return nullptr;
    sourceWidth = pixels.GetWidth();
    sourceHeight = pixels.GetHeight();
  }
  int width = sourceWidth, height = sourceHeight;
  if (scale > 0.0f && scale < 1.0f) {
    // Rounds to the nearest pixel but keeps at least one: at 0.25 a side of 10 becomes 3, and a
    // side of 1, which would round to 0, stays 1.
    width = std::max(1, static_cast<int>(static_cast<float>(sourceWidth) * scale + 0.5f));
    height = std::max(1, static_cast<int>(static_cast<float>(sourceHeight) * scale + 0.5f));
  }
  // Reduced after premultiplying, so that transparent pixels' colour does not bleed in.
  const auto decode = [path, width, height](Bitmap bitmap) {
    bitmap.Premultiply();
    return bitmap.GetWidth() == width && bitmap.GetHeight() == height ? bitmap : bitmap.Scaled(width, height);
  };
  auto texture = Create(deferred ? Bitmap() : decode(std::move(pixels)), AlphaMode::Premultiplied, path);
  // A deferred texture was created from an empty bitmap and a reduced one took its reduced size as
  // the source size, so both sizes are set here.
  texture->m_Width = width;
  texture->m_Height = height;
  texture->m_SourceWidth = sourceWidth;
  texture->m_SourceHeight = sourceHeight;
  texture->m_Released = deferred;
  texture->SetSource([path, decode] {
    Bitmap again;
    if (!again.LoadFile(path)) return again;
    return decode(std::move(again));
  });
  return texture;
}

Texture::~Texture() {
  std::vector<const Texture*>& live = LiveList();
  const Texture* last = live.back();
  // With A, B, C in the list, destroying A puts C in place 0, tells C its new place and drops the
  // tail, leaving C, B.
  live[m_CensusIndex] = last;
  const_cast<Texture*>(last)->m_CensusIndex = m_CensusIndex;
  live.pop_back();
  Renderer::ForgetTextureEverywhere(m_Id);
}

Texture::Census Texture::Live() {
  Census census;
  for (const Texture* t : LiveList()) {
    ++census.count;
    census.bytes += static_cast<std::size_t>(t->m_Width) * static_cast<std::size_t>(t->m_Height) * 4;
    if (!t->m_Released) census.cpuBytes += t->m_Pixels.Bytes().size();
  }
  return census;
}

void Texture::ForEachLive(const std::function<void(const Texture&)>& fn) {
  // Sorts a copy: each texture remembers its place in the real list, and reordering that would
  // make the destructor remove the wrong one.
  std::vector<const Texture*> sorted = LiveList();
  std::sort(sorted.begin(), sorted.end(), [](const Texture* a, const Texture* b) {
    return static_cast<long long>(a->m_Width) * a->m_Height > static_cast<long long>(b->m_Width) * b->m_Height;
  });
  for (const Texture* t : sorted) fn(*t);
}

void Texture::LogCensus() {
  const Census census = Live();
  char head[96];
  std::snprintf(head, sizeof head, "Textures: %zu live, %.1f MB (CPU copies %.1f MB)", census.count,
                static_cast<double>(census.bytes) / 1e6, static_cast<double>(census.cpuBytes) / 1e6);
  std::string line = head;
  int listed = 0;
  ForEachLive([&](const Texture& t) {
    const double mb = static_cast<double>(t.GetWidth()) * t.GetHeight() * 4 / 1e6;
    // A 256x256 texture takes 0.26 MB and is left out; 512x512 takes 1.05 MB and is listed.
    if (listed >= 8 || mb < 0.5) return;
    char size[48];
    std::snprintf(size, sizeof size, " %dx%d %.1f MB", t.GetWidth(), t.GetHeight(), mb);
    line += (listed == 0 ? "; largest: " : ", ") + t.GetName() + size + (t.HasPixels() ? " +CPU" : "");
    ++listed;
  });
  Log::Info(line);
}

const Bitmap& Texture::GetPixels() const {
  if (m_Released) {
    m_Pixels = m_Source();
    m_Released = false;
    if (m_Pixels.GetWidth() != m_Width || m_Pixels.GetHeight() != m_Height) {
      // The file changed or vanished since it was loaded: the size everyone laid out with wins.
      Log::Error("Texture " + m_Name + " could not be read at " + std::to_string(m_Width) + "x" + std::to_string(m_Height) +
                 "; drawing it blank");
      // The blank now counts as the pixels; the source is not tried again unless they are released
      // once more.
      m_Pixels = Bitmap(m_Width, m_Height);
    }
  }
  return m_Pixels;
}

void Texture::SetSource(std::function<Bitmap()> source) { m_Source = std::move(source); }

bool Texture::ReleasePixels() const {
  if (!m_Source || m_Released) return false;
  m_Pixels = Bitmap();
  m_Released = true;
  return true;
}

void Texture::SetPixels(Bitmap pixels) {
  m_Pixels = std::move(pixels);
  m_Released = false;
  m_Source = nullptr;
  m_Width = m_SourceWidth = m_Pixels.GetWidth();
  m_Height = m_SourceHeight = m_Pixels.GetHeight();
  ++m_Version;
}

void Texture::WritePixels(int x, int y, const Bitmap& region) {
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(GetWidth(), x + region.GetWidth()), y1 = std::min(GetHeight(), y + region.GetHeight());
  if (x0 >= x1 || y0 >= y1) return;
  // Must come before the source is dropped: released pixels are rebuilt from it, and those outside
  // `region` have to survive.
  GetPixels();
  m_Source = nullptr;
  const std::size_t rowBytes = static_cast<std::size_t>(x1 - x0) * 4;
  for (int row = y0; row < y1; ++row) {
    // Skips the clipped part: a region 5 wide at x = -2 gives x0 = 0 and x1 = 3, so each row
    // copies 3 pixels from the region's column 2 on.
    const std::uint8_t* src =
        region.Bytes().data() +
        (static_cast<std::size_t>(row - y) * static_cast<std::size_t>(region.GetWidth()) + static_cast<std::size_t>(x0 - x)) * 4;
    std::uint8_t* dst =
        m_Pixels.Bytes().data() + (static_cast<std::size_t>(row) * static_cast<std::size_t>(GetWidth()) + static_cast<std::size_t>(x0)) * 4;
    std::memcpy(dst, src, rowBytes);
  }
  ++m_Version;
}

}  // namespace engine
