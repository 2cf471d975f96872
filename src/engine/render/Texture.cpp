#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace engine {
namespace {

std::uint64_t NextId() {
  static std::uint64_t next = 0;
  return ++next;
}

}  // namespace

Texture::Texture(Bitmap pixels, AlphaMode mode, std::string name)
    : m_Pixels(std::move(pixels)),
      m_Width(m_Pixels.GetWidth()),
      m_Height(m_Pixels.GetHeight()),
      m_AlphaMode(mode),
      m_Name(std::move(name)),
      m_Id(NextId()) {}

std::shared_ptr<Texture> Texture::Create(Bitmap pixels, AlphaMode mode, std::string name) {
  return std::shared_ptr<Texture>(new Texture(std::move(pixels), mode, std::move(name)));
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
  Bitmap pixels;
  if (!pixels.LoadFile(path)) return nullptr;
  pixels.Premultiply();
  auto texture = Create(std::move(pixels), AlphaMode::Premultiplied, path);
  texture->SetSource([path] {
    Bitmap again;
    if (again.LoadFile(path)) again.Premultiply();
    return again;
  });
  return texture;
}

Texture::~Texture() { Renderer::ForgetTextureEverywhere(m_Id); }

const Bitmap& Texture::GetPixels() const {
  if (m_Released) {
    m_Pixels = m_Source();
    m_Released = false;
    if (m_Pixels.GetWidth() != m_Width || m_Pixels.GetHeight() != m_Height) {
      // The file changed or vanished since it was loaded: the size everyone laid out with wins.
      Log::Error("Texture " + m_Name + " could not be rebuilt at " + std::to_string(m_Width) + "x" + std::to_string(m_Height) +
                 "; drawing it blank");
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
  m_Width = m_Pixels.GetWidth();
  m_Height = m_Pixels.GetHeight();
  ++m_Version;
}

void Texture::WritePixels(int x, int y, const Bitmap& region) {
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(GetWidth(), x + region.GetWidth()), y1 = std::min(GetHeight(), y + region.GetHeight());
  if (x0 >= x1 || y0 >= y1) return;
  GetPixels();
  m_Source = nullptr;
  const std::size_t rowBytes = static_cast<std::size_t>(x1 - x0) * 4;
  for (int row = y0; row < y1; ++row) {
    const std::uint8_t* src = region.Bytes().data() +
                              (static_cast<std::size_t>(row - y) * static_cast<std::size_t>(region.GetWidth()) +
                               static_cast<std::size_t>(x0 - x)) * 4;
    std::uint8_t* dst = m_Pixels.Bytes().data() +
                        (static_cast<std::size_t>(row) * static_cast<std::size_t>(GetWidth()) + static_cast<std::size_t>(x0)) * 4;
    std::memcpy(dst, src, rowBytes);
  }
  ++m_Version;
}

}  // namespace engine
