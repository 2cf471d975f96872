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
// It draws into a window it does not own; the App owns both and destroys this first. Frames
// are drawn into a render-target texture the size of the window, which keeps the last frame
// (so a frame can redraw only what moved) and is what ReadPixels reads; Present copies it
// into the window and swaps. Where GLX can copy part of the back buffer to the window, the
// back buffer is never swapped and so keeps the last frame itself: frames are drawn straight
// into it and Present and PresentPart copy what changed, with no render target and no copy
// of the whole window. An offscreen renderer (headless runs) never touches the window's
// buffers: Present only runs the queued work, since swapping the offscreen driver's surface
// grows memory frame after frame. Without render targets it draws to the window.
class SdlRenderer final : public Renderer {
public:
  // Creates the renderer for `window`: OpenGL first; SDL's software renderer only when
  // `allowSoftware` and no GL renderer can be made (logged). Null (logged) when neither works.
  // With `offscreen` frames are never shown in the window.
  static std::unique_ptr<SdlRenderer> Create(SDL_Window* window, bool allowSoftware = true, bool offscreen = false);
  ~SdlRenderer() override;

  std::string_view GetName() const override { return m_Name; }
  void GetOutputSize(int* width, int* height) const override;
  void BeginFrame(Color clear) override;
  void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const std::uint32_t> indices,
                    const ClipRect& clip) override;
  void Present() override;
  void PresentPart(std::span<const ClipRect> areas) override;
  bool KeepsFrame() const override { return m_UseTarget || m_DrawToWindow; }
  void BeginPartialFrame(Color clear, const ClipRect& area) override;
  bool ReadPixels(Bitmap* out) override;
  bool UploadTexture(const Texture& texture) override;
  void ForgetTexture(std::uint64_t id) override;

  // Whether premultiplied blending is available (the software renderer lacks it).
  bool SupportsPremultiplied() const { return m_PremultipliedOk; }
  // The SDL renderer, for the few places that need it directly (benchmarks).
  SDL_Renderer* GetSdlRenderer() const { return m_Renderer; }
  // The SDL texture uploaded for `texture`, uploading it if needed (benchmarks); null on failure.
  SDL_Texture* GetSdlTexture(const Texture& texture);
  // Whether frames go to the render-target texture rather than straight to the window.
  bool UsesTarget() const { return m_UseTarget; }

private:
  struct Upload {
    SDL_Texture* texture = nullptr;
    std::uint32_t version = 0;
    int width = 0, height = 0;
  };
  SdlRenderer(SDL_Renderer* renderer, SDL_Window* window, std::string name);
  void ApplyClip(const ClipRect& clip);
  // SDL's fixed-function GL path switches texturing off when it creates or fills a texture
  // but still records it as on, so a textured draw after that would come out untextured.
  // Before such a call the queued draws run (they must see the state they were queued
  // with); after it the record is put right.
  void BeforeTextureCall();
  void AfterTextureCall();
  // (Re)creates the offscreen target at the window's size and selects it; false when it cannot.
  bool EnsureTarget();

  SDL_Renderer* m_Renderer;
  SDL_Window* m_Window;
  std::string m_Name;
  bool m_Offscreen = false;         // never show frames in the window
  bool m_UseTarget = false;         // frames go to m_Target
  bool m_DrawToWindow = false;      // frames go to the window's back buffer, which is never swapped
  SDL_Texture* m_Target = nullptr;  // the frame being drawn, kept until the next one
  int m_TargetWidth = 0, m_TargetHeight = 0;
  void (*m_GlFinish)() = nullptr;  // glFinish of the GL context, for offscreen frames
  // GLX's copy of part of the back buffer to the window (Mesa's extension), with the X
  // display and window it needs; null where the platform has none.
  void (*m_CopySubBuffer)(void* display, unsigned long drawable, int x, int y, int width, int height) = nullptr;
  void* m_X11Display = nullptr;
  unsigned long m_X11Window = 0;
  bool m_PremultipliedOk = true;
  bool m_ClipSet = false;
  ClipRect m_Clip;
  std::unordered_map<std::uint64_t, Upload> m_Uploads;
  std::vector<Vertex> m_Scratch;  // straight-alpha copies of vertices where premultiplied blending is missing
};

}  // namespace engine
