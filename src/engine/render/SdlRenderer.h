#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// The SDL backend: SDL's OpenGL renderer (vsync off) drawing with SDL_RenderGeometryRaw,
// one call per draw command, linear filtering, premultiplied or straight blending per texture.
// It draws into a window it does not own; the App owns both and destroys this first. An
// offscreen renderer (headless runs) draws into a render-target texture the size of the
// window instead and never swaps the window's buffers: Present only flushes the work, and
// ReadPixels reads the target, which keeps the last frame drawn until the next BeginFrame.
class SdlRenderer final : public Renderer {
public:
  // Creates the renderer for `window`: OpenGL first; SDL's software renderer only when
  // `allowSoftware` and no GL renderer can be made (logged). Null (logged) when neither works.
  // With `offscreen` every frame goes to a render-target texture (falls back to the window,
  // logged, where targets are missing).
  static std::unique_ptr<SdlRenderer> Create(SDL_Window* window, bool allowSoftware = true, bool offscreen = false);
  ~SdlRenderer() override;

  std::string_view GetName() const override { return m_Name; }
  void GetOutputSize(int* width, int* height) const override;
  void BeginFrame(Color clear) override;
  void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const std::uint32_t> indices,
                    const ClipRect& clip) override;
  void Present() override;
  bool ReadPixels(Bitmap* out) override;
  bool UploadTexture(const Texture& texture) override;
  void ForgetTexture(std::uint64_t id) override;

  // Whether premultiplied blending is available (the software renderer lacks it).
  bool SupportsPremultiplied() const { return m_PremultipliedOk; }
  // The SDL renderer, for the few places that need it directly (benchmarks).
  SDL_Renderer* GetSdlRenderer() const { return m_Renderer; }
  // The SDL texture uploaded for `texture`, uploading it if needed (benchmarks); null on failure.
  SDL_Texture* GetSdlTexture(const Texture& texture);
  // Whether frames go to the render-target texture rather than the window.
  bool IsOffscreen() const { return m_Target != nullptr || m_Offscreen; }

private:
  struct Upload {
    SDL_Texture* texture = nullptr;
    std::uint32_t version = 0;
    int width = 0, height = 0;
  };
  SdlRenderer(SDL_Renderer* renderer, SDL_Window* window, std::string name);
  void ApplyClip(const ClipRect& clip);
  // (Re)creates the offscreen target at the window's size and selects it; false when it cannot.
  bool EnsureTarget();

  SDL_Renderer* m_Renderer;
  SDL_Window* m_Window;
  std::string m_Name;
  bool m_Offscreen = false;
  SDL_Texture* m_Target = nullptr;  // the offscreen frame
  int m_TargetWidth = 0, m_TargetHeight = 0;
  void (*m_GlFinish)() = nullptr;  // glFinish of the GL context, for offscreen frames
  bool m_PremultipliedOk = true;
  bool m_ClipSet = false;
  ClipRect m_Clip;
  std::unordered_map<std::uint64_t, Upload> m_Uploads;
  std::vector<Vertex> m_Scratch;  // straight-alpha copies of vertices where premultiplied blending is missing
};

}  // namespace engine
