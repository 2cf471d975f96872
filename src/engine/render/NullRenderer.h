#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// A renderer that draws nothing and records every call, for tests of what the UI emits.
class NullRenderer final : public Renderer {
public:
  // One recorded DrawGeometry call.
  struct DrawCall {
    std::uint64_t textureId = 0;  // 0 = untextured
    ClipRect clip;
    std::size_t indexCount = 0;
  };

  explicit NullRenderer(int width = 540, int height = 960) : m_Width(width), m_Height(height) {}

  std::string_view GetName() const override { return "null"; }
  void GetOutputSize(int* width, int* height) const override;
  void BeginFrame(Color clear) override;
  void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const std::uint32_t> indices,
                    const ClipRect& clip) override;
  void Present() override { ++m_Presents; }
  // A picture of the clear colour (nothing is really drawn).
  bool ReadPixels(Bitmap* out) override;
  bool UploadTexture(const Texture& texture) override;
  void ForgetTexture(std::uint64_t id) override { m_Uploaded.erase(id); }

  // Draw calls since the last BeginFrame.
  const std::vector<DrawCall>& GetDrawCalls() const { return m_Calls; }
  Color GetClearColor() const { return m_Clear; }
  int GetFrames() const { return m_Frames; }
  int GetPresents() const { return m_Presents; }
  // How many uploads happened (first draws and re-uploads after SetPixels).
  int GetUploadCount() const { return m_UploadCount; }
  // Whether a copy of the texture with `id` is held.
  bool HasTexture(std::uint64_t id) const { return m_Uploaded.count(id) != 0; }

private:
  int m_Width, m_Height;
  Color m_Clear;
  int m_Frames = 0;
  int m_Presents = 0;
  int m_UploadCount = 0;
  std::vector<DrawCall> m_Calls;
  std::unordered_map<std::uint64_t, std::uint32_t> m_Uploaded;  // id → version
};

}  // namespace engine
