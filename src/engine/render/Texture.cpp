#include "engine/render/Texture.h"

#include "engine/render/Renderer.h"

namespace engine {
namespace {

std::uint64_t NextId() {
  static std::uint64_t next = 0;
  return ++next;
}

}  // namespace

Texture::Texture(Bitmap pixels, AlphaMode mode, std::string name)
    : m_Pixels(std::move(pixels)), m_AlphaMode(mode), m_Name(std::move(name)), m_Id(NextId()) {}

std::shared_ptr<Texture> Texture::Create(Bitmap pixels, AlphaMode mode, std::string name) {
  return std::shared_ptr<Texture>(new Texture(std::move(pixels), mode, std::move(name)));
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
  Bitmap pixels;
  if (!pixels.LoadFile(path)) return nullptr;
  pixels.Premultiply();
  return Create(std::move(pixels), AlphaMode::Premultiplied, path);
}

Texture::~Texture() { Renderer::ForgetTextureEverywhere(m_Id); }

void Texture::SetPixels(Bitmap pixels) {
  m_Pixels = std::move(pixels);
  ++m_Version;
}

}  // namespace engine
